#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Every message box and every modal dialog of the program goes through here, so that tests
// can answer them.
namespace Messages {

enum class Kind { Error, Information, Question };

// Shows a modal message box over parent's top-level window: Error and Information with an OK
// button, Question with OK and Cancel. Returns true for OK.
bool Show(Kind kind, const QString &title, const QString &text, QWidget *parent = nullptr);

void Error(const QString &text, QWidget *parent = nullptr);       // title "Errore"
void Information(const QString &text, QWidget *parent = nullptr); // title "Informazione"

// Replaces the message boxes (tests); an empty handler restores them.
using Handler = std::function<bool(Kind kind, const QString &title, const QString &text)>;
void SetHandler(Handler handler);

// Runs a prepared modal dialog (file dialogs, the rename, registration and wait dialogs) and
// returns its result code, as QDialog::exec() does.
int Exec(QDialog &dialog);

// Replaces running the dialogs (tests): the handler gets the prepared dialog and returns its
// result code; it may fill the dialog's fields, or call dialog.exec() to let it run. An empty
// handler restores them.
using DialogHandler = std::function<int(QDialog &dialog)>;
void SetDialogHandler(DialogHandler handler);

} // namespace Messages
