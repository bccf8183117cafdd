/*
 * Turns the tool's command line into either an Invocation to run or a Reply: help text, version
 * text, or a usage error with the Usage exit status. Two static tables, one of options and one of
 * commands, drive both the parsing and the help, so an entry added to a table is parsed and shown
 * with no other change. scan sorts the tokens into options and plain words; commandOf names the
 * command from the leading words; ParseArguments then checks file counts, which options fit the
 * command, the address and the language, and reads each command's own options. Scanning comes
 * first, so an unknown option is an error even next to --help.
 */
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <algorithm>

#include "cli/invocation.h"
#include "cli/words.h"
#include "common/decimal.h"
#include "common/ipaddress.h"
#include "common/version.h"
#include "programs/programtransfer.h"
#include "status/settingsmessages.h"
#include "ui/translations.h"

namespace Cli {

namespace {

// Used in the usage lines, in the pointer to the help at the end of each usage error, and in the
// version text.
constexpr char ProgramName[] = "tepidora-cli";
// Upper bound of --seconds for discover, inclusive: 3600 seconds, one hour of listening.
constexpr int MaxSeconds = 3600;

// The keys of Scanned::options; each one has exactly one entry in optionTable, listed in the same
// order.
enum class Option {
    Address,
    Settings,
    Json,
    Verbose,
    Language,
    Help,
    Version,
    Mode,
    Temperature,
    HolidayDays,
    Season,
    Web,
    Delta,
    Correction,
    Sensitivity,
    Upload,
    Jolly,
    Truncate,
    Seconds,
    BeaconPort,
    NetworkName,
    Dhcp,
    IpAddress,
    Gateway,
    Dns,
    PassPhraseStdin,
    PassPhraseFile,
};

// Makes the text that fills the %1 of a help, when the help is shown.
using HelpArgument = QString (*)();

// One option: its name, the name of its value (none for a switch), the commands it is for
// (none listed: every command) and its line of help (translated when shown).
struct OptionEntry {
    // The key the option is stored under once scanned.
    Option option;
    // The full spelling findOption compares against, "--" included.
    QString name;
    // Empty for a switch: scan then rejects "--name=value" and takes no following token.
    QString valueName;
    // Compared by appliesTo; generalHelp also compares the whole list against ThermostatCommands,
    // so the order of the listed commands matters there.
    QList<Command> commands;
    // Untranslated source text, only marked by QT_TRANSLATE_NOOP; helpOf translates it when the
    // help is built.
    const char *help;
    // Called at display time, so a range shown in the help comes from FieldRange and the current
    // constants rather than from the help text.
    HelpArgument helpArgument = nullptr;
};

// "da 5 a 40": the range the check of a field accepts.
QString rangeOf(SettingsField field)
{
    // With min 5 and max 40 the result reads "da 5 a 40", in the translated wording.
    const TypedRange range = FieldRange(field);
    return QCoreApplication::translate("Cli", "da %1 a %2").arg(QString::number(range.min), QString::number(range.max));
}

// Every command except Discover. --address and --settings carry exactly this list, which is how
// generalHelp tells them apart from the command-specific options.
const QList<Command> ThermostatCommands{Command::Status,     Command::Settings,   Command::Set,
                                        Command::Clock,      Command::ProgramGet, Command::ProgramPut,
                                        Command::NetworkGet, Command::NetworkSet, Command::List};

const QList<OptionEntry> &optionTable()
{
    // A function-local static, built once on the first call; the pointers findOption returns into
    // it stay valid until the program ends.
    static const QList<OptionEntry> table{
        {Option::Address, "--address", "A", ThermostatCommands,
         QT_TRANSLATE_NOOP(
             "Cli",
             "il termostato all'indirizzo A, invece di quello attivo del file delle impostazioni (non per discover)")},
        {Option::Settings, "--settings", "FILE", ThermostatCommands,
         QT_TRANSLATE_NOOP(
             "Cli", "il file delle impostazioni da leggere, invece di quello che usa la finestra (non per discover)")},
        {Option::Json, "--json", {}, {}, QT_TRANSLATE_NOOP("Cli", "il risultato come un oggetto JSON su una riga")},
        {Option::Verbose,
         "--verbose",
         {},
         {},
         QT_TRANSLATE_NOOP("Cli", "scrive su stderr ogni messaggio scambiato con il termostato")},
        {Option::Language,
         "--language",
         "it|en",
         {},
         QT_TRANSLATE_NOOP("Cli", "la lingua dei testi, it o en (altrimenti quella del sistema)")},
        {Option::Help, "--help", {}, {}, QT_TRANSLATE_NOOP("Cli", "mostra questo aiuto")},
        {Option::Version, "--version", {}, {}, QT_TRANSLATE_NOOP("Cli", "mostra la versione")},
        {Option::Mode,
         "--mode",
         "manual|auto|jolly|holiday",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "il modo: manuale, automatico, Jolly, vacanza")},
        {Option::Temperature,
         "--temperature",
         "T",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "la temperatura manuale in gradi, %1, con al più un decimale e il separatore "
                                  "decimale della lingua del sistema"),
         [] { return rangeOf(SettingsField::ManualTemperature); }},
        {Option::HolidayDays,
         "--holiday-days",
         "N",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "i giorni di vacanza, %1"),
         [] { return rangeOf(SettingsField::HolidayDays); }},
        {Option::Season,
         "--season",
         "summer|winter",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "la funzione: estate o inverno")},
        {Option::Web, "--web", "on|off", {Command::Set}, QT_TRANSLATE_NOOP("Cli", "la connessione web")},
        {Option::Delta,
         "--delta",
         "N",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "il delta in decimi di grado, %1"),
         [] { return rangeOf(SettingsField::Delta); }},
        {Option::Correction,
         "--correction",
         "C",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "la correzione in gradi, %1, con al più un decimale e il separatore decimale "
                                  "della lingua del sistema"),
         [] { return rangeOf(SettingsField::Correction); }},
        {Option::Sensitivity,
         "--sensitivity",
         "high|medium|low",
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli", "la sensibilità")},
        {Option::Upload,
         "--upload",
         {},
         {Command::Set},
         QT_TRANSLATE_NOOP("Cli",
                           "poi invia le impostazioni avanzate al sito web indicato nel file delle impostazioni")},
        {Option::Jolly,
         "--jolly",
         {},
         {Command::ProgramGet, Command::ProgramPut},
         QT_TRANSLATE_NOOP("Cli",
                           "il programma Jolly invece di quello settimanale (anche per un FILE che finisce in .jl)")},
        {Option::Truncate,
         "--truncate",
         {},
         {Command::ProgramPut},
         QT_TRANSLATE_NOOP("Cli", "invia i primi %1 punti di un giorno che ne ha di più, invece di rifiutare il "
                                  "programma"),
         [] { return QString::number(Programs::MaxPointsPerMessage); }},
        {Option::Seconds,
         "--seconds",
         "N",
         {Command::Discover},
         QT_TRANSLATE_NOOP("Cli", "ascolta per N secondi (%1 se non indicato)"),
         [] { return QString::number(Discovery::ListenMs / 1000); }},
        {Option::BeaconPort,
         "--beacon-port",
         "P",
         {Command::Discover},
         QT_TRANSLATE_NOOP("Cli", "ascolta sulla porta UDP P (%1 se non indicata)"),
         [] { return QString::number(BeaconListener::DefaultPort); }},
        {Option::NetworkName,
         "--network-name",
         "N",
         {Command::NetworkSet},
         QT_TRANSLATE_NOOP("Cli", "il nome della rete")},
        {Option::Dhcp,
         "--dhcp",
         "on|off",
         {Command::NetworkSet},
         QT_TRANSLATE_NOOP("Cli", "il DHCP: con on la rete dà indirizzo, gateway e DNS")},
        {Option::IpAddress,
         "--ip-address",
         "A",
         {Command::NetworkSet},
         QT_TRANSLATE_NOOP("Cli", "l'indirizzo IP del modulo")},
        {Option::Gateway, "--gateway", "A", {Command::NetworkSet}, QT_TRANSLATE_NOOP("Cli", "il gateway")},
        {Option::Dns, "--dns", "A", {Command::NetworkSet}, QT_TRANSLATE_NOOP("Cli", "il server DNS")},
        {Option::PassPhraseStdin,
         "--pass-phrase-stdin",
         {},
         {Command::NetworkSet},
         QT_TRANSLATE_NOOP("Cli", "la password della rete, dalla prima riga di stdin")},
        {Option::PassPhraseFile,
         "--pass-phrase-file",
         "FILE",
         {Command::NetworkSet},
         QT_TRANSLATE_NOOP("Cli", "la password della rete, dalla prima riga del FILE")},
    };
    return table;
}

const OptionEntry *findOption(const QString &name)
{
    // "-h" is the only short alias; any other name must match an entry's name exactly, so "-m" or
    // "--Mode" are unknown options.
    const QString wanted = name == QLatin1String("-h") ? QStringLiteral("--help") : name;
    for (const OptionEntry &entry : optionTable())
        if (entry.name == wanted)
            return &entry;
    return nullptr;
}

QString helpOf(const OptionEntry &entry)
{
    // Translated at display time, so the language chosen before parsing applies.
    const QString help = QCoreApplication::translate("Cli", entry.help);
    // Only entries with a helpArgument get %1 filled; the others are shown as translated.
    return entry.helpArgument ? help.arg(entry.helpArgument()) : help;
}

bool appliesTo(const OptionEntry &entry, Command command)
{
    // An empty command list means the option fits every command, discover included, as --json,
    // --help and --version do.
    return entry.commands.isEmpty() || entry.commands.contains(command);
}

// One command: the words that name it, what follows them, how many file names it takes, and its
// line of help.
struct CommandEntry {
    Command command;
    // For the two-word commands this holds a space ("program get"). commandOf's first loop
    // compares it with a single word, so those entries never match there and are reached through
    // the explicit "program" and "network" branches.
    QString words;
    // Appended after the command words in the usage line; empty when the command takes no file.
    QString synopsis;
    // files.size() below this gives "Manca il file del programma."; only program put has a minimum
    // of 1.
    int minFiles;
    // A file name beyond this count is reported as an unexpected argument.
    int maxFiles;
    const char *help; // translated when shown
};

const QList<CommandEntry> &commandTable()
{
    // Listed in the order the general help shows the commands.
    static const QList<CommandEntry> table{
        {Command::Status,
         "status",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "lo stato del termostato, come nella scheda Info: temperatura, impostazione, modo, orologio, funzione, "
             "prossimo cambio o giorni di vacanza rimasti, nome")},
        {Command::Settings,
         "settings",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "le impostazioni del termostato: modo, temperatura manuale, giorni di vacanza, funzione, connessione web, "
             "delta, correzione, sensibilità")},
        {Command::Set,
         "set",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "cambia le impostazioni indicate, con gli stessi controlli della scheda Impostazioni; le altre restano "
             "come le ha il termostato. Invia anche l'ora di questo computer, poi rilegge e mostra le impostazioni")},
        {Command::Clock,
         "clock",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP("Cli", "imposta l'orologio del termostato sull'ora di questo computer")},
        {Command::ProgramGet, "program get", "[FILE]", 0, 1,
         QT_TRANSLATE_NOOP(
             "Cli",
             "legge il programma settimanale (o Jolly) del termostato: lo elenca, oppure lo salva nel FILE .wk (o .jl) "
             "come fa \"Salva\"; con - come FILE scrive su stdout i byte del file, senza --json e non su un terminale. "
             "Una cartella o un FILE che non è un file normale (un dispositivo) sono rifiutati")},
        {Command::ProgramPut, "program put", "FILE", 1, 1,
         QT_TRANSLATE_NOOP("Cli", "scrive nel termostato il programma del FILE .wk (o .jl), con gli stessi controlli "
                                  "della scheda Settimana; "
                                  "non legge da stdin (- è rifiutato)")},
        {Command::NetworkGet,
         "network get",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "legge le impostazioni di rete del modulo Wi-Fi, come \"Aggiorna\" nella scheda Network: nome rete, DHCP, "
             "indirizzo IP, gateway, DNS. La password non viene mai mostrata")},
        {Command::NetworkSet,
         "network set",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "cambia le impostazioni di rete indicate del modulo Wi-Fi e le invia come \"Invia\" nella scheda Network; "
             "prima le legge nella stessa esecuzione, e quelle non indicate, password compresa, tornano come le ha il "
             "modulo. La password si dà solo da stdin o da un file, mai sulla riga di comando")},
        {Command::Discover,
         "discover",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP(
             "Cli",
             "cerca i termostati della rete dai loro segnali UDP e ne chiede il nome; il file delle impostazioni non "
             "cambia")},
        {Command::List,
         "list",
         {},
         0,
         0,
         QT_TRANSLATE_NOOP("Cli", "i termostati conosciuti del file delle impostazioni; * segna quello attivo")},
    };
    return table;
}

QString helpOf(const CommandEntry &entry) { return QCoreApplication::translate("Cli", entry.help); }

const CommandEntry &entryOf(Command command)
{
    // A linear search; the table is small.
    for (const CommandEntry &entry : commandTable())
        if (entry.command == command)
            return entry;
    // A command absent from the table falls back to the first entry (status) instead of failing.
    return commandTable().front();
}

// The text in lines of at most HelpWidth characters, each after the indent.
QString wrapped(const QString &text, int indent)
{
    // The width includes the indent.
    constexpr int HelpWidth = 79;
    QString lines;
    QString line;
    // Splitting on single spaces with SkipEmptyParts collapses runs of spaces, and a newline
    // inside the text is kept within a word rather than breaking the line.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Greedy: with indent 6 and a line of 70 characters, a 5-letter word needs 6 + 70 + 1 + 5
        // = 82 > 79, so the line is flushed first. A word longer than the width still lands alone
        // on a line and overflows it.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > HelpWidth) {
            lines += QString(indent, u' ') + line + u'\n';
            line.clear();
        }
        // The first word of a line has no leading space.
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is always emitted, so an empty text still gives the indent and a newline.
    return lines + QString(indent, u' ') + line + u'\n';
}

// An entry of the help: its name on a line, its description below it.
QString helpEntry(const QString &name, const QString &description)
{
    // Names are indented by two spaces and their descriptions by six.
    return QStringLiteral("  ") + name + u'\n' + wrapped(description, 6);
}

QString optionLine(const OptionEntry &entry)
{
    // A switch shows its name alone; an option with a value shows, for example, "--temperature T".
    return helpEntry(entry.valueName.isEmpty() ? entry.name : entry.name + u' ' + entry.valueName, helpOf(entry));
}

QString generalHelp()
{
    // The header is not wrapped; its lines break where the translated text has newlines.
    QString text =
        QCoreApplication::translate("Cli", "Uso: %1 [opzioni] COMANDO [opzioni del comando]\n"
                                           "Legge e imposta un termostato ambiente Wi-Fi dal terminale.\n\nComandi:\n")
            .arg(ProgramName);
    for (const CommandEntry &entry : commandTable())
        text += helpEntry((entry.words + u' ' + entry.synopsis).trimmed(), helpOf(entry));
    text += QCoreApplication::translate("Cli", "\nOpzioni:\n");
    for (const OptionEntry &entry : optionTable())
        if (entry.commands.isEmpty() || entry.commands == ThermostatCommands)
            text += optionLine(entry);
    // The closing paragraph is wrapped with no indent.
    text += u'\n'
            + wrapped(QCoreApplication::translate(
                          "Cli", "%1 COMANDO --help mostra le opzioni del comando. Esito: 0 riuscito; 1 il "
                                 "termostato non ha risposto o ha rifiutato, o il risultato non si è potuto "
                                 "scrivere; 2 uso errato o valore non valido, e nulla è stato cambiato; 130 "
                                 "interrotto da SIGINT (Ctrl+C), 143 da SIGTERM: set, clock, program put e network "
                                 "set dicono su stderr quali messaggi il termostato ha confermato e quali no.")
                          .arg(ProgramName),
                      0);
    return text;
}

QString commandHelp(Command command)
{
    const CommandEntry &entry = entryOf(command);
    // The synopsis gets its leading space only when there is one: "program put [opzioni] FILE"
    // versus "status [opzioni]".
    QString text = QCoreApplication::translate("Cli", "Uso: %1 %2 [opzioni]%3\n")
                       .arg(ProgramName, entry.words, entry.synopsis.isEmpty() ? QString() : u' ' + entry.synopsis);
    const QString help = helpOf(entry);
    text +=
        wrapped(help.left(1).toUpper() + help.mid(1) + u'.', 0) + QCoreApplication::translate("Cli", "\nOpzioni:\n");
    for (const OptionEntry &option : optionTable())
        if (option.option != Option::Version && appliesTo(option, command))
            text += optionLine(option);
    return text;
}

Reply usageError(const QString &message, std::optional<Command> command = std::nullopt)
{
    // With a command the pointer leads to that command's help, as in "tepidora-cli program put
    // --help".
    const QString help = command ? QStringLiteral("%1 %2 --help").arg(ProgramName, entryOf(*command).words)
                                 : QStringLiteral("%1 --help").arg(ProgramName);
    // Every usage error carries ExitStatus::Usage.
    return {QCoreApplication::translate("Cli", "%1\nPer l'aiuto: %2\n").arg(message, help), ExitStatus::Usage};
}

// The options given, by option, each with its value (empty for a switch); the last one given
// counts.
struct Scanned {
    // A QMap, so a repeated option overwrites the earlier one: "--mode auto --mode manual" keeps
    // manual.
    QMap<Option, QString> options;
    // In the order given; options and words may be interleaved.
    QStringList words; // the command's words and file names
};

// The value after an option, taken from the tokens; empty, and nothing taken, when the next token
// is another option ("--temperature --mode auto" lacks the temperature). A negative number is a
// value.
QString nextValue(const QStringList &tokens, qsizetype &at)
{
    // value() returns an empty string past the end, so an option with a value as the last token
    // yields empty, which scan reports as a missing value.
    const QString next = tokens.value(at + 1);
    // Only a "--" prefix counts as another option, so "-5" or "-" are taken as values;
    // "--correction -0,5" works without "=".
    if (next.startsWith(QLatin1String("--")))
        return {};
    // Advancing the caller's index makes scan skip the value token.
    ++at;
    return next;
}

std::variant<Scanned, Reply> scan(const QStringList &tokens)
{
    Scanned scanned;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        // A token not starting with '-', or a lone "-" (the stdout file name of program get), is a
        // word. Any other dash token, "-5" included, is looked up as an option.
        if (!token.startsWith(u'-') || token == QLatin1String("-")) {
            scanned.words.append(token);
            continue;
        }
        // Only the first '=' splits the token, so a value may itself contain '='.
        const qsizetype equals = token.indexOf(u'=');
        const QString name = equals < 0 ? token : token.left(equals);
        const OptionEntry *entry = findOption(name);
        if (!entry)
            return usageError(QCoreApplication::translate("Cli", "Opzione sconosciuta: %1").arg(name));
        QString value;
        if (entry->valueName.isEmpty()) {
            if (equals >= 0)
                return usageError(QCoreApplication::translate("Cli", "L'opzione %1 non vuole un valore.").arg(name));
        } else {
            // "--mode=" gives an empty value and so the same missing-value error as a bare
            // "--mode" at the end.
            value = equals >= 0 ? token.mid(equals + 1) : nextValue(tokens, i);
            if (value.isEmpty())
                return usageError(QCoreApplication::translate("Cli", "Manca il valore dell'opzione %1.").arg(name));
        }
        // A switch is stored with an empty value; presence in the map is what counts.
        scanned.options.insert(entry->option, value);
    }
    return scanned;
}

// The command its words name, and how many words that took.
std::variant<std::pair<Command, int>, Reply> commandOf(const QStringList &words)
{
    // Reached when only options were given without --help or --version.
    if (words.isEmpty())
        return usageError(QCoreApplication::translate("Cli", "Manca il comando."));
    for (const CommandEntry &entry : commandTable())
        if (entry.words == words.first())
            return std::pair{entry.command, 1};
    if (words.first() == QLatin1String("program")) {
        const QString action = words.value(1);
        // ["program", "get", "week.wk"] gives (ProgramGet, 2), and ParseArguments keeps
        // ["week.wk"] as files.
        if (action == QLatin1String("get"))
            return std::pair{Command::ProgramGet, 2};
        if (action == QLatin1String("put"))
            return std::pair{Command::ProgramPut, 2};
        // "program" alone has no second word and gets the message asking for get or put rather
        // than "unknown command".
        return usageError(action.isEmpty()
                              ? QCoreApplication::translate("Cli", "Il comando program vuole get o put.")
                              : QCoreApplication::translate("Cli", "Comando sconosciuto: program %1").arg(action));
    }
    if (words.first() == QLatin1String("network")) {
        const QString action = words.value(1);
        if (action == QLatin1String("get"))
            return std::pair{Command::NetworkGet, 2};
        if (action == QLatin1String("set"))
            return std::pair{Command::NetworkSet, 2};
        return usageError(action.isEmpty()
                              ? QCoreApplication::translate("Cli", "Il comando network vuole get o set.")
                              : QCoreApplication::translate("Cli", "Comando sconosciuto: network %1").arg(action));
    }
    return usageError(QCoreApplication::translate("Cli", "Comando sconosciuto: %1").arg(words.first()));
}

// A choice given as one of its words.
template <typename Value>
std::optional<Reply> readWord(const Scanned &scanned, Option option, const QStringList &words,
                              std::optional<Value> &target, Command command)
{
    // An option not given leaves target untouched, so an earlier value or nullopt stays.
    if (!scanned.options.contains(option))
        return std::nullopt;
    const QString given = scanned.options.value(option);
    // ValueOfWord gives the index the accepted words assign to the given word, or nothing.
    const std::optional<int> value = ValueOfWord(words, given);
    if (!value) {
        // The options passed here (mode, season, web, sensitivity, dhcp, language) all have an
        // entry in the table, so the search finds one; it is needed only for the option's spelling
        // in the message.
        const OptionEntry &entry = *std::find_if(optionTable().begin(), optionTable().end(),
                                                 [option](const OptionEntry &each) { return each.option == option; });
        // The message lists every accepted word, joined with commas.
        return usageError(QCoreApplication::translate("Cli", "Valore non valido per %1: %2 (si può dare %3).")
                              .arg(entry.name, given, words.join(QStringLiteral(", "))),
                          command);
    }
    // The int from the word list becomes the target's type, an enum or bool for the settings and
    // plain int for the language.
    target = static_cast<Value>(*value);
    return std::nullopt;
}

std::optional<QString> textOf(const Scanned &scanned, Option option)
{
    // Distinguishes "not given" (nullopt) from a switch that was given (an empty string).
    if (!scanned.options.contains(option))
        return std::nullopt;
    return scanned.options.value(option);
}

// A whole number from min to max.
std::optional<int> numberOf(const QString &text, int min, int max)
{
    const std::optional<int> value = ParseWholeNumber(text);
    // Both bounds inclusive: for --seconds "0" and "3601" fail, "1" and "3600" pass; text
    // ParseWholeNumber rejects fails too.
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return value;
}

std::optional<Reply> readSetOptions(const Scanned &scanned, SettingsChanges &changes)
{
    constexpr Command set = Command::Set;
    // The word options are checked in this order and the first bad one is reported; the later ones
    // are not read.
    if (auto error = readWord(scanned, Option::Mode, ModeWords(), changes.mode, set))
        return error;
    if (auto error = readWord(scanned, Option::Season, SeasonWords(), changes.winter, set))
        return error;
    if (auto error = readWord(scanned, Option::Web, SwitchWords(), changes.webConnection, set))
        return error;
    if (auto error = readWord(scanned, Option::Sensitivity, SensitivityWords(), changes.sensitivity, set))
        return error;
    // The numeric settings are kept as the text given; no range or format is checked in this
    // function.
    changes.manualTemperature = textOf(scanned, Option::Temperature);
    changes.holidayDays = textOf(scanned, Option::HolidayDays);
    changes.delta = textOf(scanned, Option::Delta);
    changes.correction = textOf(scanned, Option::Correction);
    // --upload alone counts as a change, so "set --upload" is accepted.
    changes.upload = scanned.options.contains(Option::Upload);
    // Checked after all options are read, so the error names a missing change only when every
    // option was absent.
    const bool any = changes.mode || changes.winter || changes.webConnection || changes.sensitivity
                     || changes.manualTemperature || changes.holidayDays || changes.delta || changes.correction
                     || changes.upload;
    if (!any)
        return usageError(
            QCoreApplication::translate("Cli", "Il comando set vuole almeno un'impostazione da cambiare."), set);
    return std::nullopt;
}

std::optional<Reply> readNetworkOptions(const Scanned &scanned, NetworkChanges &changes)
{
    constexpr Command networkSet = Command::NetworkSet;
    if (auto error = readWord(scanned, Option::Dhcp, SwitchWords(), changes.useDhcp, networkSet))
        return error;
    changes.netName = textOf(scanned, Option::NetworkName);
    changes.ipAddress = textOf(scanned, Option::IpAddress);
    changes.gateway = textOf(scanned, Option::Gateway);
    changes.dns = textOf(scanned, Option::Dns);
    const bool fromStdin = scanned.options.contains(Option::PassPhraseStdin);
    const std::optional<QString> file = textOf(scanned, Option::PassPhraseFile);
    // Rejected before either source is recorded.
    if (fromStdin && file)
        return usageError(QCoreApplication::translate(
                              "Cli", "La password si dà con --pass-phrase-stdin oppure con --pass-phrase-file, "
                                     "non con entrambe."),
                          networkSet);
    if (fromStdin)
        changes.passPhraseFrom = PassPhraseFrom::Stdin;
    // Only the file's name is recorded; the file is not opened here.
    if (file) {
        changes.passPhraseFrom = PassPhraseFrom::File;
        changes.passPhraseFile = *file;
    }
    // A pass-phrase source other than Module counts as a change, so giving only
    // --pass-phrase-stdin is enough.
    const bool any = changes.netName || changes.useDhcp || changes.ipAddress || changes.gateway || changes.dns
                     || changes.passPhraseFrom != PassPhraseFrom::Module;
    if (!any)
        return usageError(
            QCoreApplication::translate("Cli", "Il comando network set vuole almeno un'impostazione da cambiare."),
            networkSet);
    return std::nullopt;
}

std::optional<Reply> readDiscoverOptions(const Scanned &scanned, Invocation &invocation)
{
    constexpr Command discover = Command::Discover;
    // Absent options leave the invocation's seconds and beacon port as they were.
    if (const std::optional<QString> text = textOf(scanned, Option::Seconds)) {
        const std::optional<int> seconds = numberOf(*text, 1, MaxSeconds);
        if (!seconds)
            return usageError(
                QCoreApplication::translate("Cli", "Valore non valido per --seconds: %1 (un numero intero da 1 a %2).")
                    .arg(*text)
                    .arg(MaxSeconds),
                discover);
        invocation.seconds = *seconds;
    }
    if (const std::optional<QString> text = textOf(scanned, Option::BeaconPort)) {
        // Port 0 is refused along with anything above 65535.
        const std::optional<int> port = numberOf(*text, 1, 65535);
        if (!port)
            return usageError(QCoreApplication::translate(
                                  "Cli", "Valore non valido per --beacon-port: %1 (un numero intero da 1 a 65535).")
                                  .arg(*text),
                              discover);
        // Bounded to 65535 above, so the value fits a quint16.
        invocation.beaconPort = static_cast<quint16>(*port);
    }
    return std::nullopt;
}

// The version comes from the build's TEPIDORA_VERSION macro.
QString versionText() { return QStringLiteral("%1 %2\n").arg(ProgramName, QStringLiteral(TEPIDORA_VERSION)); }

} // namespace

std::variant<Invocation, Reply> ParseArguments(const QStringList &arguments)
{
    // The first argument, the program's own name, is skipped.
    const std::variant<Scanned, Reply> scanResult = scan(arguments.mid(1));
    if (const Reply *error = std::get_if<Reply>(&scanResult))
        return *error;
    const Scanned &scanned = std::get<Scanned>(scanResult);
    const bool help = scanned.options.contains(Option::Help);
    const bool version = scanned.options.contains(Option::Version);
    // Without command words --help wins over --version; both print and exit without an error
    // status.
    if (scanned.words.isEmpty() && (help || version))
        return Reply{help ? generalHelp() : versionText()};

    const auto named = commandOf(scanned.words);
    if (const Reply *error = std::get_if<Reply>(&named))
        return *error;
    const auto [command, commandWords] = std::get<std::pair<Command, int>>(named);
    // Help is answered before the file count is checked, so "program put --help" works without a
    // FILE; it also wins over --version.
    if (help)
        return Reply{commandHelp(command)};
    if (version)
        return Reply{versionText()};

    const QStringList files = scanned.words.mid(commandWords);
    const CommandEntry &entry = entryOf(command);
    // at(maxFiles) is the first surplus name: "status extra" reports "extra".
    if (files.size() > entry.maxFiles)
        return usageError(QCoreApplication::translate("Cli", "Argomento inatteso: %1").arg(files.at(entry.maxFiles)),
                          command);
    // Only program put can get here with too few files.
    if (files.size() < entry.minFiles)
        return usageError(QCoreApplication::translate("Cli", "Manca il file del programma."), command);
    // Options are checked in table order, so the first one in the table that does not fit the
    // command is named.
    for (const OptionEntry &option : optionTable())
        if (scanned.options.contains(option.option) && !appliesTo(option, command))
            return usageError(QCoreApplication::translate("Cli", "L'opzione %1 non vale per il comando %2.")
                                  .arg(option.name, entry.words),
                              command);

    Invocation invocation;
    invocation.command = command;
    // Empty when no file was given.
    invocation.file = files.value(0);
    invocation.address = scanned.options.value(Option::Address);
    // Checked only when --address is present; otherwise the address stays empty.
    if (scanned.options.contains(Option::Address) && !IsDottedQuad(invocation.address))
        return usageError(QCoreApplication::translate("Cli", "Indirizzo non valido: %1 (si scrive come 192.168.1.10).")
                              .arg(invocation.address),
                          command);
    invocation.settingsPath = scanned.options.value(Option::Settings);
    invocation.json = scanned.options.contains(Option::Json);
    invocation.verbose = scanned.options.contains(Option::Verbose);
    // Installed before the arguments were read: here only checked.
    std::optional<int> language;
    if (auto error = readWord(scanned, Option::Language, Translations::Available(), language, command))
        return *error;
    // A file ending in ".jl" implies the Jolly program even without --jolly.
    invocation.jolly = scanned.options.contains(Option::Jolly) || invocation.file.endsWith(QLatin1String(".jl"));
    invocation.truncate = scanned.options.contains(Option::Truncate);
    // Each command's own options are read only for that command; options meant for other commands
    // were already rejected above.
    if (command == Command::Set)
        if (std::optional<Reply> error = readSetOptions(scanned, invocation.changes))
            return *error;
    if (command == Command::NetworkSet)
        if (std::optional<Reply> error = readNetworkOptions(scanned, invocation.network))
            return *error;
    if (command == Command::Discover)
        if (std::optional<Reply> error = readDiscoverOptions(scanned, invocation))
            return *error;
    return invocation;
}

} // namespace Cli
