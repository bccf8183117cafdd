/*
 * Reads tepidora-bridge's command line into Options, and reads the broker password. Each option is
 * a row of one static table holding its name, value placeholder, help text and an Apply function,
 * so the parser and the help listing come from the same rows. ParseOptions looks each token up
 * there, takes its value from "=value" or from the next argument, and lets Apply check and store
 * it. The first failure ends parsing with a Reply of status 2; --help and --version end it at once
 * with status 0, leaving later arguments unread.
 */
#include "bridge/bridgeoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

#include "common/decimal.h"
#include "common/ipaddress.h"
#include "common/version.h"
#include "ui/translations.h"

namespace Bridge {

namespace {

// Shown in the usage line, the --help hint and the version reply.
constexpr char ProgramName[] = "tepidora-bridge";
// The upper bound for --interval: one day in seconds.
constexpr int LongestIntervalSeconds = 86400;

// Sets what an option's value says; the message when the value cannot be used.
using Apply = std::function<std::optional<QString>(Options &, const QString &)>;

// A row of the option table; apply stays empty only for --help and --version, which ParseOptions
// answers before apply is called.
struct OptionEntry {
    QString name;
    QString valueName; // empty for a switch
    const char *help;  // translated when shown
    Apply apply;
    // Lets an explicitly empty value through, as "--discovery-prefix=" to turn discovery off.
    bool emptyAllowed = false;
    const char *helpArgument = nullptr; // fills the help's %1
};

// Accepts 1 to max only: "--interval 0" and "--broker h:70000" (max 65535) are refused with a
// message naming the option and the range.
std::optional<QString> wholeNumber(const QString &option, const QString &value, int max, int &kept)
{
    const std::optional<int> number = ParseWholeNumber(value);
    if (!number || *number < 1 || *number > max)
        return QCoreApplication::translate("Bridge", "Valore non valido per %1: %2 (un numero intero da 1 a %3).")
            .arg(option, value)
            .arg(max);
    kept = *number;
    return std::nullopt;
}

// HOST or HOST:PORT; the host as the system resolves it (a name or an address of the broker).
std::optional<QString> broker(Options &options, const QString &value)
{
    // The last colon separates the port: "mqtt.casa:1883" gives host "mqtt.casa" and port 1883;
    // without a colon the port keeps its default of 1883, and ":1883" is refused for its empty
    // host.
    const qsizetype colon = value.lastIndexOf(u':');
    options.brokerHost = colon < 0 ? value : value.left(colon);
    if (options.brokerHost.isEmpty())
        return QCoreApplication::translate(
                   "Bridge", "Valore non valido per --broker: %1 (si scrive come mqtt.casa o 192.168.1.5:1883).")
            .arg(value);
    if (colon < 0)
        return std::nullopt;
    return wholeNumber(QStringLiteral("--broker"), value.mid(colon + 1), 65535, options.brokerPort);
}

std::optional<QString> address(Options &options, const QString &value)
{
    // Only dotted-quad addresses are taken, and a repeated address is kept once.
    if (!IsDottedQuad(value))
        return QCoreApplication::translate("Bridge", "Indirizzo non valido: %1 (si scrive come 192.168.1.10).")
            .arg(value);
    if (!options.addresses.contains(value))
        options.addresses.append(value);
    return std::nullopt;
}

// One Apply per plain text field, picked by pointer to member; the value is stored unchecked.
template <QString Options::*Field>
std::optional<QString> text(Options &options, const QString &value)
{
    options.*Field = value;
    return std::nullopt;
}

const std::vector<OptionEntry> &optionTable()
{
    // Built once, on first use; the help lists options in the order of these rows.
    static const std::vector<OptionEntry> table{
        {"--broker", "HOST[:PORT]", QT_TRANSLATE_NOOP("Bridge", "il broker MQTT (localhost:1883 se non indicato)"),
         broker},
        {"--username", "U", QT_TRANSLATE_NOOP("Bridge", "il nome con cui entrare nel broker"),
         text<&Options::username>},
        {"--password-file", "F",
         QT_TRANSLATE_NOOP("Bridge", "legge la password del broker dalla prima riga del file F (altrimenti dalla "
                                     "variabile %1; mai dalla riga di comando)"),
         text<&Options::passwordFile>, false, PasswordVariable},
        {"--cafile", "F", QT_TRANSLATE_NOOP("Bridge", "usa TLS con il certificato dell'autorità F"),
         text<&Options::caFile>},
        {"--address", "A",
         QT_TRANSLATE_NOOP(
             "Bridge",
             "serve il termostato all'indirizzo A (si può ripetere; altrimenti i termostati conosciuti nel file delle "
             "impostazioni)"),
         address},
        {"--settings", "FILE",
         QT_TRANSLATE_NOOP("Bridge", "il file delle impostazioni (quello della finestra se non indicato)"),
         text<&Options::settingsPath>},
        {"--interval", "SECONDI",
         QT_TRANSLATE_NOOP("Bridge", "legge ogni termostato ogni SECONDI secondi (60 se non indicato)"),
         [](Options &options, const QString &value) {
             return wholeNumber(QStringLiteral("--interval"), value, LongestIntervalSeconds, options.intervalSeconds);
         }},
        {"--topic-prefix", "P", QT_TRANSLATE_NOOP("Bridge", "il prefisso degli argomenti (tepidora se non indicato)"),
         text<&Options::topicPrefix>},
        {"--discovery-prefix", "P",
         QT_TRANSLATE_NOOP(
             "Bridge",
             "il prefisso della configurazione per Home Assistant (homeassistant se non indicato; vuoto per nessuna)"),
         text<&Options::discoveryPrefix>, true},
        {"--verbose",
         {},
         QT_TRANSLATE_NOOP("Bridge", "mostra lo scambio con i termostati e con il broker (mai la password)"),
         [](Options &options, const QString &) {
             // Switches are called with the empty string ParseOptions passes when no value is
             // taken.
             options.verbose = true;
             return std::optional<QString>();
         }},
        // Installed before the arguments were read: here only checked.
        {"--language", "it|en",
         QT_TRANSLATE_NOOP("Bridge", "la lingua dei testi, it o en (altrimenti quella del sistema)"),
         [](Options &, const QString &value) -> std::optional<QString> {
             // Only checked against the available translations; nothing is stored in Options.
             if (Translations::Available().contains(value))
                 return std::nullopt;
             return QCoreApplication::translate("Bridge", "Valore non valido per --language: %1 (si può dare %2).")
                 .arg(value, Translations::Available().join(QStringLiteral(", ")));
         }},
        {"--help", {}, QT_TRANSLATE_NOOP("Bridge", "mostra questo aiuto"), {}},
        {"--version", {}, QT_TRANSLATE_NOOP("Bridge", "mostra la versione"), {}},
    };
    return table;
}

// A linear search by exact name, so "--Broker" or a short form finds nothing.
const OptionEntry *findOption(const QString &name)
{
    for (const OptionEntry &entry : optionTable())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QString helpOf(const OptionEntry &entry)
{
    // The help is only marked for translation in the table, so it is translated here, when shown.
    const QString help = QCoreApplication::translate("Bridge", entry.help);
    // Only the --password-file row sets helpArgument, filling %1 with PasswordVariable.
    return entry.helpArgument ? help.arg(QLatin1String(entry.helpArgument)) : help;
}

QString helpText()
{
    QString text = QCoreApplication::translate(
                       "Bridge", "Uso: %1 [opzioni]\n"
                                 "Pubblica i termostati su un broker MQTT (con la configurazione per Home Assistant) "
                                 "e applica i comandi che riceve.\n\nOpzioni:\n")
                       .arg(ProgramName);
    for (const OptionEntry &entry : optionTable()) {
        // Switches are listed bare, other options with their placeholder, as "--interval SECONDI".
        const QString name = entry.valueName.isEmpty() ? entry.name : entry.name + u' ' + entry.valueName;
        text += QStringLiteral("  %1\n      %2\n").arg(name, helpOf(entry));
    }
    return text;
}

// Status 2 with the message and a pointer to --help.
Reply usageError(const QString &message)
{
    return {QCoreApplication::translate("Bridge", "%1\nPer l'aiuto: %2 --help\n").arg(message, ProgramName), 2};
}

} // namespace

std::variant<Options, Reply> ParseOptions(const QStringList &arguments)
{
    Options options;
    // Index 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &token = arguments.at(i);
        // Only tokens starting with "--" are split at "="; a bare "a=b" is looked up whole and
        // reported as an unexpected argument.
        const qsizetype equals = token.startsWith(QLatin1String("--")) ? token.indexOf(u'=') : -1;
        const QString name = equals < 0 ? token : token.left(equals);
        const OptionEntry *entry = findOption(name);
        if (!entry)
            return usageError(token.startsWith(u'-')
                                  ? QCoreApplication::translate("Bridge", "Opzione sconosciuta: %1").arg(name)
                                  : QCoreApplication::translate("Bridge", "Argomento inatteso: %1").arg(token));
        // Arguments before --help have already been applied, so "--interval x --help" fails on the
        // interval before help is reached.
        if (name == QLatin1String("--help"))
            return Reply{helpText(), 0};
        if (name == QLatin1String("--version"))
            return Reply{QStringLiteral("%1 %2\n").arg(ProgramName, QStringLiteral(TEPIDORA_VERSION)), 0};
        std::optional<QString> value;
        // A switch given a value, as "--verbose=1", is refused.
        if (entry->valueName.isEmpty() && equals >= 0)
            return usageError(QCoreApplication::translate("Bridge", "L'opzione %1 non vuole un valore.").arg(name));
        // After "=" everything up to the end is the value; otherwise the next argument is taken
        // even if it starts with "--", so "--username --verbose" makes "--verbose" the user name.
        if (equals >= 0)
            value = token.mid(equals + 1);
        else if (!entry->valueName.isEmpty() && i + 1 < arguments.size())
            value = arguments.at(++i);
        // An option that ends the line with no value is missing even when emptyAllowed; only an
        // explicitly empty value passes.
        const bool missing = !value || (value->isEmpty() && !entry->emptyAllowed);
        if (!entry->valueName.isEmpty() && missing)
            return usageError(QCoreApplication::translate("Bridge", "Manca il valore dell'opzione %1.").arg(name));
        // Switches reach apply too, with an empty string.
        if (const std::optional<QString> problem = entry->apply(options, value.value_or(QString())))
            return usageError(*problem);
    }
    return options;
}

// The password file takes precedence over the environment variable even when both are given;
// without a file the environment's value, or nothing, is returned as it came.
std::variant<std::optional<QString>, QString> ReadPassword(const Options &options,
                                                           const std::optional<QString> &environment)
{
    if (options.passwordFile.isEmpty())
        return environment;
    QFile file(options.passwordFile);
    // The message names the path and the system's error, never anything read from the file.
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("Bridge", "Il file della password %1 non si può leggere: %2")
            .arg(QDir::toNativeSeparators(options.passwordFile), file.errorString());
    // At most 4096 bytes of the first line are read; every "\n" and "\r" is removed, and an empty
    // file gives an empty password rather than none.
    const QByteArray firstLine = file.readLine(4096);
    return std::optional<QString>(QString::fromUtf8(firstLine).remove(u'\n').remove(u'\r'));
}

} // namespace Bridge
