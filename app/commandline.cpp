/*
 * Answers the terminal-only options before any window exists. It looks at the arguments after the
 * program name for help, version or settings path, in that priority, and prints the answer.
 * AnswerOnTerminal first checks, without an application object, whether there is an answer at all.
 * It then creates a temporary QCoreApplication only so that translations can be installed.
 */
#include "app/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "common/settingslocation.h"
#include "common/version.h"
#include "ui/translations.h"

namespace CommandLine {

void NameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("tepidora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TEPIDORA_VERSION));
}

namespace {
QString helpText()
{
    return QCoreApplication::translate(
        "CommandLine", "Uso: tepidora [opzione]\n"
                       "Configura un termostato ambiente Wi-Fi.\n\n"
                       "  --settings-path  mostra il file delle impostazioni che verrebbe usato\n"
                       "  --verbose        scrive sul terminale ogni messaggio scambiato con i termostati\n"
                       "  --language it|en i testi in italiano o in inglese (altrimenti nella lingua del sistema)\n"
                       "  --version        mostra la versione\n"
                       "  --help           mostra questo aiuto\n");
}
} // namespace

std::optional<QString> AnswerFor(const QStringList &arguments)
{
    // The first entry is skipped, so the program's own name never counts as an option. Options
    // count wherever they appear, and "--version --help" prints the help.
    const QStringList options = arguments.mid(1);
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h")))
        return helpText();
    if (options.contains(QStringLiteral("--version")))
        return QStringLiteral("tepidora %1\n").arg(QCoreApplication::applicationVersion());
    if (options.contains(QStringLiteral("--settings-path")))
        return QDir::toNativeSeparators(SettingsLocation::FilePath(QDir::currentPath())) + '\n';
    return std::nullopt;
}

bool WantsTrace(const QStringList &arguments) { return arguments.mid(1).contains(QStringLiteral("--verbose")); }

bool AnswerOnTerminal(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!AnswerFor(arguments))
        return false;
    // The answer in the user's language: the translations need an application object.
    QCoreApplication texts(argc, argv);
    Translations::InstallChosen(arguments);
    // AnswerFor is called a second time so that helpText's translate call runs with the
    // translations installed.
    QTextStream(stdout) << *AnswerFor(arguments);
    return true;
}

} // namespace CommandLine
