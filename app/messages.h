#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace Messages {

enum class Kind { Error, Information, Question };

// Shows a modal message box: Error and Information with an OK button, Question with OK and
// Cancel. Returns true for OK.
bool Show(Kind kind, const QString &title, const QString &text, QWidget *parent = nullptr);

void Error(const QString &text, QWidget *parent = nullptr);       // title "Errore"
void Information(const QString &text, QWidget *parent = nullptr); // title "Informazione"

// Replaces the message boxes (tests); an empty handler restores them.
using Handler = std::function<bool(Kind kind, const QString &title, const QString &text)>;
void SetHandler(Handler handler);

} // namespace Messages
