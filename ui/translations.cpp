#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {
const QString Italian = QStringLiteral("it");
const QString English = QStringLiteral("en");
const QString Option = QStringLiteral("--language");

// Loaded once, kept until the program ends: the application only refers to them.
void installFile(const QString &file, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

QStringList Available() { return {Italian, English}; }

QString Chosen(const QString &requested, const QStringList &uiLanguages)
{
    if (Available().contains(requested))
        return requested;
    for (const QString &language : uiLanguages) {
        const QString code = QLocale(language).name().section(u'_', 0, 0);
        if (Available().contains(code))
            return code;
    }
    return English;
}

QString Requested(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(Option + u'='))
            return arguments.at(i).mid(Option.size() + 1);
        if (arguments.at(i) == Option && i + 1 < arguments.size())
            return arguments.at(i + 1);
    }
    return {};
}

// The texts are Italian as written: Italian needs only Qt's own. Without Qt's translation (not
// installed), its texts stay English.
void Install(const QString &language)
{
    installFile(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (language != Italian)
        installFile(QStringLiteral("tepidora_") + language, QStringLiteral(":/i18n"));
}

void InstallChosen(const QStringList &arguments)
{
    Install(Chosen(Requested(arguments), QLocale::system().uiLanguages()));
}

} // namespace Translations
