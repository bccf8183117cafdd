// tepidora-bridge's command line: what each option sets, and what is refused before anything starts.
#include <QTemporaryDir>
#include <QTest>

#include "bridge/bridgeoptions.h"

namespace {
// The options as one comparable line, or the reply's status and first line.
QString described(const std::variant<Bridge::Options, Bridge::Reply> &parsed)
{
    // Only the reply's status and the first line of its text are compared, so the full help text
    // is not pinned; help and version give 0 and refusals give 2.
    if (const auto *reply = std::get_if<Bridge::Reply>(&parsed))
        return QString("%1: %2").arg(reply->status).arg(reply->text.section(u'\n', 0, 0));
    const Bridge::Options &o = std::get<Bridge::Options>(parsed);
    // The multi-argument arg fills %3 to %7 with the five strings in order, while the integers and
    // the flag go through their own arg calls.
    return QString("broker=%1:%2 user=%3 file=%4 ca=%5 addresses=%6 settings=%7 interval=%8 prefix=%9 discovery=%10 "
                   "verbose=%11")
        .arg(o.brokerHost)
        .arg(o.brokerPort)
        .arg(o.username, o.passwordFile, o.caFile, o.addresses.join(','), o.settingsPath)
        .arg(o.intervalSeconds)
        .arg(o.topicPrefix, o.discoveryPrefix)
        .arg(o.verbose);
}
} // namespace

class TestBridgeOptions : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void password_data();
    void password();
};

void TestBridgeOptions::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // With no options, the port is 1883, the interval 60 seconds, and the two prefixes "tepidora"
    // and "homeassistant".
    const QString defaults = "broker=localhost:1883 user= file= ca= addresses= settings= interval=60 prefix=tepidora "
                             "discovery=homeassistant verbose=0";
    QTest::newRow("none") << QStringList{} << defaults;
    // Both "--option value" and "--option=value" forms are covered, and repeated --address values
    // are kept in the order given.
    QTest::newRow("every option")
        << QStringList{"--broker",
                       "mqtt.casa:8883",
                       "--username=casa",
                       "--password-file",
                       "/etc/pw",
                       "--cafile",
                       "ca.pem",
                       "--address",
                       "192.168.1.10",
                       "--address=192.168.1.11",
                       "--settings",
                       "t.ini",
                       "--interval",
                       "30",
                       "--topic-prefix",
                       "casa/termostati",
                       "--discovery-prefix",
                       "ha",
                       "--verbose"}
        << "broker=mqtt.casa:8883 user=casa file=/etc/pw ca=ca.pem addresses=192.168.1.10,192.168.1.11 settings=t.ini "
           "interval=30 prefix=casa/termostati discovery=ha verbose=1";
    // With no port after the host, 1883 is used.
    QTest::newRow("broker without a port")
        << QStringList{"--broker", "10.0.0.2"} << QString(defaults).replace("localhost:1883", "10.0.0.2:1883");
    // An empty discovery prefix is accepted, while an empty --topic-prefix is refused further
    // down.
    QTest::newRow("no discovery") << QStringList{"--discovery-prefix="}
                                  << QString(defaults).replace("discovery=homeassistant", "discovery=");
    // An address given twice is kept once.
    QTest::newRow("an address given twice") << QStringList{"--address", "10.0.0.7", "--address", "10.0.0.7"}
                                            << QString(defaults).replace("addresses=", "addresses=10.0.0.7");
    QTest::newRow("help") << QStringList{"--help"} << "0: Uso: tepidora-bridge [opzioni]";
    QTest::newRow("version") << QStringList{"--version"} << "0: tepidora-bridge 1.1";
    // The parser has no --password option; the password comes from a file or the environment, as
    // the password test shows.
    QTest::newRow("a password on the command line")
        << QStringList{"--password", "segreta"} << "2: Opzione sconosciuta: --password";
    // Addresses must be plain dotted numbers: a part with a leading zero is refused, and so is a
    // host name.
    QTest::newRow("an address with a leading zero")
        << QStringList{"--address", "127.0.0.010"}
        << "2: Indirizzo non valido: 127.0.0.010 (si scrive come 192.168.1.10).";
    QTest::newRow("a name for an address")
        << QStringList{"--address", "localhost"} << "2: Indirizzo non valido: localhost (si scrive come 192.168.1.10).";
    // The port must be from 1 to 65535, so 65536 is refused.
    QTest::newRow("port out of range") << QStringList{"--broker", "h:65536"}
                                       << "2: Valore non valido per --broker: 65536 (un numero intero da 1 a 65535).";
    QTest::newRow("no host") << QStringList{
        "--broker",
        ":1883"} << "2: Valore non valido per --broker: :1883 (si scrive come mqtt.casa o 192.168.1.5:1883).";
    // The interval must be from 1 to 86400 seconds; zero is refused.
    QTest::newRow("interval zero") << QStringList{"--interval", "0"}
                                   << "2: Valore non valido per --interval: 0 (un numero intero da 1 a 86400).";
    // Only the languages that have texts are accepted; fromUtf8 is needed because the expected
    // reason contains a non-ASCII letter.
    QTest::newRow("language without texts")
        << QStringList{"--language", "de"}
        << QString::fromUtf8("2: Valore non valido per --language: de (si può dare it, en).");
    // An option that needs a value but comes last is refused, not treated as empty.
    QTest::newRow("value missing") << QStringList{"--broker"} << "2: Manca il valore dell'opzione --broker.";
    QTest::newRow("empty prefix") << QStringList{"--topic-prefix="}
                                  << "2: Manca il valore dell'opzione --topic-prefix.";
    // A switch refuses any attached value.
    QTest::newRow("a switch with a value")
        << QStringList{"--verbose=yes"} << "2: L'opzione --verbose non vuole un valore.";
    // Positional words are not accepted at all.
    QTest::newRow("a stray word") << QStringList{"status"} << "2: Argomento inatteso: status";
}

void TestBridgeOptions::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // The program name is prepended because the parser reads the argument list with its first
    // entry as the program itself.
    QCOMPARE(described(Bridge::ParseOptions(QStringList{"tepidora-bridge"} + arguments)), expected);
}

void TestBridgeOptions::password_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no --password-file
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");
    // Only the first line is taken, with its CR LF removed, and the file wins over the environment
    // value.
    QTest::newRow("from the file's first line") << QByteArray("s3greta\r\nnext\n") << "dall'ambiente"
                                                << "s3greta";
    QTest::newRow("from the environment") << QByteArray() << "dall'ambiente"
                                          << "dall'ambiente";
    // A null environment string means the variable is absent; with no file as well, the result is
    // an empty optional, shown as "(none)".
    QTest::newRow("none") << QByteArray() << QString() << "(none)";
}

void TestBridgeOptions::password()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    // The temporary folder, and the password file in it, are removed when the test function
    // returns.
    QTemporaryDir folder;
    Bridge::Options options;
    // An empty file column leaves passwordFile unset, so only the environment value can supply the
    // password.
    if (!file.isEmpty()) {
        options.passwordFile = folder.filePath("pw");
        QFile written(options.passwordFile);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
    }
    // A null string, not an empty one, stands for a missing variable and is passed as
    // std::nullopt.
    const auto read = Bridge::ReadPassword(options, environment.isNull() ? std::nullopt : std::optional(environment));
    // The optional alternative means the password was read; any other alternative fails the check
    // below.
    const auto *password = std::get_if<std::optional<QString>>(&read);
    QVERIFY(password);
    QCOMPARE(password->value_or("(none)"), expected);
}

QTEST_GUILESS_MAIN(TestBridgeOptions)
#include "tst_bridgeoptions.moc"
