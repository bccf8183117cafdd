#pragma once

#include <QString>
#include <QStringList>

// The language of the program's texts. They are written in Italian; English is the translation
// for every language that has none of its own.
namespace Translations {

// The languages with texts of their own, by their ISO 639-1 code.
QStringList Available();

// The language asked for with --language when it has texts, else the first of the system's
// languages (LANGUAGE, LC_MESSAGES, LANG, as QLocale reports them) that has them, else English.
QString Chosen(const QString &requested, const QStringList &uiLanguages);

// The --language option's value among the arguments ("--language en" or "--language=en");
// empty when it is not there. The option's parser checks the value.
QString Requested(const QStringList &arguments);

// Installs the program's texts and Qt's own (standard buttons, file dialogs) in the language on
// the application, for the rest of the program's life.
void Install(const QString &language);

// Installs the texts of the language the program's arguments and the system choose.
void InstallChosen(const QStringList &arguments);

} // namespace Translations
