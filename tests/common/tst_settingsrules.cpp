// The settings file's rules: the sensor address and network type, the list of known
// thermostats, the written file, and the ad-hoc address rule; and how the numbers typed into the
// settings are read.

#include <QElapsedTimer>
#include <QLocale>
#include <QTest>
#include <optional>

#include "common/decimal.h"
#include "common/inifile.h"
#include "common/ipaddress.h"
#include "common/settingsrules.h"
#include "tests/app/knownsensors.h"

namespace {

// Adds one KnownThermostat per pair, in the given order, setting only the name and the address.
void fill(KnownThermostatList &list, const Sensors &sensors)
{
    for (const auto &[name, address] : sensors) {
        KnownThermostat record;
        record.name = name;
        record.ipdev = address;
        list.Add(record);
    }
}
} // namespace

// Qt Test runs each private slot; each slot ending in _data fills a table that the slot of the
// same name without it reads row by row.
class TestSettingsRules : public QObject {
    Q_OBJECT

private slots:
    void sensorAddress_data();
    void sensorAddress();
    void dottedQuad_data();
    void dottedQuad();
    void activeAddressProblem_data();
    void activeAddressProblem();
    void knownSensors_data();
    void knownSensors();
    void writtenFileHasTheDesignedOrder();
    void writingReplacesTheWholeList();
    void twelveThermostatsReadBackInOrder();
    void manyThermostatsTakeLinearTime();
    void adHocAddress_data();
    void adHocAddress();
    void decimalInTenths_data();
    void decimalInTenths();
    void wholeNumber_data();
    void wholeNumber();
};

void TestSettingsRules::sensorAddress_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("ipSensor");
    QTest::addColumn<int>("netType");

    QTest::newRow("no file") << QByteArray() << "169.254.1.1" << 0;
    QTest::newRow("no keys") << QByteArray("[SENS]\n") << "169.254.1.1" << 0;
    QTest::newRow("both") << QByteArray("[SENS]\nIP=192.168.1.40\nNETTYPE=1\n") << "192.168.1.40" << 1;
    // Any number is kept as the network type, not just 0 and 1.
    QTest::newRow("any other number") << QByteArray("[SENS]\nIP=10.0.0.5\nNETTYPE=7\n") << "10.0.0.5" << 7;
    QTest::newRow("no address on a network") << QByteArray("[SENS]\nNETTYPE=1\n") << "" << 1;
    QTest::newRow("empty address") << QByteArray("[SENS]\nIP=\nNETTYPE=1\n") << "" << 1;
    // The address text is returned as written, not checked or normalised.
    QTest::newRow("text kept as written") << QByteArray("[SENS]\nIP=127.0.0.010\nNETTYPE=1\n") << "127.0.0.010" << 1;
    // A network type that isn't a number counts as missing: type 0 and the default address.
    QTest::newRow("not a number") << QByteArray("[SENS]\nNETTYPE=network\n") << "169.254.1.1" << 0;
    QTest::newRow("lower-case names") << QByteArray("[sens]\nip=10.0.0.5\nnettype=1\n") << "10.0.0.5" << 1;
}

void TestSettingsRules::sensorAddress()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, ipSensor);
    QFETCH(int, netType);
    // The settings are read from an IniFile built from text, so no file on disk is involved.
    const SettingsFile::SensorAddress stored = SettingsFile::ReadSensorAddress(IniFile::FromText(text));
    QCOMPARE(stored.ipSensor, ipSensor);
    QCOMPARE(stored.netType, netType);
}

// An address is accepted only as four decimal numbers from 0 to 255, written with ASCII digits, no
// leading zeros, signs, blanks, ports or other forms.
void TestSettingsRules::dottedQuad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address");

    QTest::newRow("plain") << "192.168.1.10" << true;
    QTest::newRow("lowest") << "0.0.0.0" << true;
    QTest::newRow("highest") << "255.255.255.255" << true;
    QTest::newRow("loopback") << "127.0.0.170" << true;
    // A leading zero is refused, since some resolvers read such a number as octal.
    QTest::newRow("leading zero, octal to a resolver") << "127.0.0.010" << false;
    QTest::newRow("leading zero in the first number") << "0127.0.0.1" << false;
    QTest::newRow("two zeros") << "127.0.0.00" << false;
    QTest::newRow("hexadecimal") << "0x7f.0.0.2" << false;
    QTest::newRow("one number") << "2130706434" << false;
    QTest::newRow("short form") << "127.1" << false;
    QTest::newRow("three numbers") << "127.0.1" << false;
    QTest::newRow("five numbers") << "127.0.0.1.1" << false;
    QTest::newRow("above 255") << "127.0.0.256" << false;
    QTest::newRow("far above 255") << "127.0.0.999" << false;
    QTest::newRow("four digits") << "127.0.0.1000" << false;
    QTest::newRow("empty number") << "127.0..1" << false;
    QTest::newRow("trailing dot") << "127.0.0.1." << false;
    QTest::newRow("sign") << "127.0.0.+1" << false;
    QTest::newRow("minus") << "127.0.0.-1" << false;
    QTest::newRow("blank before") << " 127.0.0.1" << false;
    QTest::newRow("blank after") << "127.0.0.1 " << false;
    QTest::newRow("port") << "127.0.0.1:2000" << false;
    QTest::newRow("host name") << "localhost" << false;
    QTest::newRow("IPv6") << "::1" << false;
    QTest::newRow("IPv4 in IPv6") << "::ffff:127.0.0.1" << false;
    QTest::newRow("other digits") << QString::fromUtf8("127.0.0.١") << false; // Arabic-Indic one
    QTest::newRow("empty") << "" << false;
    // A long run of digits is refused, as is a long run of zeros before a 1 in the last row.
    QTest::newRow("300 characters") << QString(300, u'1') << false;
    QTest::newRow("long number of zeros") << "127.0.0.0000000001" << false;
}

void TestSettingsRules::dottedQuad()
{
    QFETCH(QString, text);
    QFETCH(bool, address);
    QCOMPARE(IsDottedQuad(text), address);
}

// The file's active address is told when it is missing or is not one, never replaced.
void TestSettingsRules::activeAddressProblem_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problem"); // empty: none

    // The path only appears inside the messages; activeAddressProblem passes the same literal.
    const QString path = QStringLiteral("/cartella/tepidora.ini");
    QTest::newRow("an address") << "127.0.0.170" << QString();
    // A missing address gets one message naming the path; an address that is no dotted quad gets
    // another that also repeats the text.
    QTest::newRow("missing") << ""
                             << "Il file delle impostazioni " + path + " non indica l'indirizzo del termostato (IP).";
    // 127.0.0.0252 fails only because of its leading zero.
    QTest::newRow("octal") << "127.0.0.0252"
                           << QString::fromUtf8("L'indirizzo del termostato nel file delle impostazioni ") + path
                                  + QString::fromUtf8(" non è un indirizzo IP: 127.0.0.0252");
    QTest::newRow("host name") << "termostato"
                               << QString::fromUtf8("L'indirizzo del termostato nel file delle impostazioni ") + path
                                      + QString::fromUtf8(" non è un indirizzo IP: termostato");
}

void TestSettingsRules::activeAddressProblem()
{
    QFETCH(QString, address);
    QFETCH(QString, problem);
    // An empty expected problem stands for nullopt, so rows without a problem compare against no
    // value.
    QCOMPARE(SettingsFile::ActiveAddressProblem(address, QStringLiteral("/cartella/tepidora.ini")),
             problem.isEmpty() ? std::nullopt : std::optional(problem));
}

// Each row is the body of LISTSENS; the expected pairs are name and address, in order.
void TestSettingsRules::knownSensors_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<Sensors>("expected");

    QTest::newRow("none") << QByteArray() << Sensors();
    QTest::newRow("two") << QByteArray("NAME0=Soggiorno\nIPADDR0=192.168.1.1\nNAME1=Camera\nIPADDR1=192.168.1.40\n")
                         << Sensors{{"Soggiorno", "192.168.1.1"}, {"Camera", "192.168.1.40"}};
    // Entries follow the file order of the NAME keys, not their numbers.
    QTest::newRow("order of the NAME keys") << QByteArray("NAME1=B\nIPADDR1=2.2.2.2\nNAME0=A\nIPADDR0=1.1.1.1\n")
                                            << Sensors{{"B", "2.2.2.2"}, {"A", "1.1.1.1"}};
    QTest::newRow("NAME5 alone") << QByteArray("NAME5=Sala\n") << Sensors();
    // As the row name says, a number as high as the section's key count is dropped: NAME0 and
    // NAME2 make two keys, so NAME2 is dropped and NAME5 alone (one key) gives nothing.
    QTest::newRow("number as high as the key count")
        << QByteArray("NAME0=A\nNAME2=C\n") << Sensors{{"A", "169.254.1.1"}};
    // A NAME without its IPADDR gets 169.254.1.1.
    QTest::newRow("address missing") << QByteArray("NAME0=Sala\n") << Sensors{{"Sala", "169.254.1.1"}};
    QTest::newRow("empty name") << QByteArray("NAME0=\nIPADDR0=1.1.1.1\n") << Sensors{{"", "1.1.1.1"}};
    // Only plain decimal numbers without a leading zero or sign count; other keys are ignored, and
    // an IPADDR alone makes no entry.
    QTest::newRow("leading zero, sign, other keys")
        << QByteArray("NAME00=x\nNAME+1=y\nNAME-1=z\nNAMES=w\nFOO=1\nIPADDR0=1.1.1.1\n") << Sensors();
    QTest::newRow("lower-case key") << QByteArray("name0=Sala\nipaddr0=1.1.1.1\n") << Sensors{{"Sala", "1.1.1.1"}};
    // With two NAME0 keys the first value is used and the entry loads once.
    QTest::newRow("duplicate key loads once")
        << QByteArray("NAME0=A\nNAME0=B\nIPADDR0=1.1.1.1\n") << Sensors{{"A", "1.1.1.1"}};
}

void TestSettingsRules::knownSensors()
{
    QFETCH(QByteArray, list);
    QFETCH(Sensors, expected);
    // The NAME0 under SENS must not be read, since only LISTSENS holds the list.
    QCOMPARE(ReadSensorList(IniFile::FromText("[SENS]\nNAME0=not listed\n[LISTSENS]\n" + list)), expected);
}

void TestSettingsRules::writtenFileHasTheDesignedOrder()
{
    KnownThermostatList list;
    fill(list, {{"Soggiorno", "192.168.1.1"}, {"Camera", "192.168.1.40"}});
    IniFile ini;
    // Passing false writes NETTYPE=1; the next test passes true and reads back 0.
    SettingsFile::WriteSettings(ini, "192.168.1.1", false, list);
    // SENS comes first with IP then NETTYPE, then LISTSENS with each NAME before its IPADDR,
    // numbered from 0 in list order.
    QCOMPARE(ini.ToText(), QByteArray("[SENS]\r\n"
                                      "IP=192.168.1.1\r\n"
                                      "NETTYPE=1\r\n"
                                      "[LISTSENS]\r\n"
                                      "NAME0=Soggiorno\r\n"
                                      "IPADDR0=192.168.1.1\r\n"
                                      "NAME1=Camera\r\n"
                                      "IPADDR1=192.168.1.40\r\n"));
}

void TestSettingsRules::writingReplacesTheWholeList()
{
    // LISTSENS holds keys outside the numbering, NAME9 and X, besides the pair.
    IniFile ini = IniFile::FromText("[SENS]\nIP=1.1.1.1\nNETTYPE=7\n[LISTSENS]\nNAME0=a\nIPADDR0=b\nNAME9=c\nX=d\n");
    SettingsFile::WriteSettings(ini, "10.0.0.5", true, KnownThermostatList());
    // Writing an empty list removes every LISTSENS key, not just the numbered pairs.
    QCOMPARE(ini.ReadSection("LISTSENS"), QStringList());
    QCOMPARE(ini.ReadString("SENS", "IP", ""), QString("10.0.0.5"));
    // The default -1 tells a written 0 apart from a missing key.
    QCOMPARE(ini.ReadInteger("SENS", "NETTYPE", -1), 0);
}

void TestSettingsRules::twelveThermostatsReadBackInOrder()
{
    // Names the writer has to protect (blanks, =, ;, quotes, a header, a key line), an empty one
    // and a repeated one; all must come back in order with their addresses.
    const Sensors sensors{{"Soggiorno", "192.168.1.1"},
                          {" Sala ", "192.168.1.2"},
                          {"a=b", "192.168.1.3"},
                          {"x;y", "192.168.1.4"},
                          {"\"Camera\"", "192.168.1.5"},
                          {"'Bagno'", "192.168.1.6"},
                          {QString::fromUtf8("Càmera ñ €"), "192.168.1.7"},
                          {"", "192.168.1.8"},
                          {"[LISTSENS]", "192.168.1.9"},
                          {"NAME0=Sala", "192.168.1.10"},
                          {"Soggiorno", "192.168.1.11"},
                          {"   ", "192.168.1.12"}};
    KnownThermostatList list;
    fill(list, sensors);
    IniFile written;
    SettingsFile::WriteSettings(written, "192.168.1.1", false, list);
    QCOMPARE(ReadSensorList(IniFile::FromText(written.ToText())), sensors);
}

// Reading and writing grow in step with the list: 10,000 thermostats, which took seconds
// when every key was looked up from the section's start, take a fraction of a second.
void TestSettingsRules::manyThermostatsTakeLinearTime()
{
    constexpr int Count = 10000;
    constexpr qint64 BoundMs = 2000; // linear work takes a tenth of it, even under the sanitizers
    // The text has exactly the form WriteSettings produces, so the written text can be compared
    // with it whole.
    QByteArray text = "[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\n";
    // i / 250 and i % 250 keep each address number in range: i = 9999 gives 127.0.39.249.
    for (int i = 0; i < Count; ++i)
        text +=
            QStringLiteral("NAME%1=Sensore %1\r\nIPADDR%1=127.0.%2.%3\r\n").arg(i).arg(i / 250).arg(i % 250).toUtf8();

    QElapsedTimer clock;
    clock.start();
    IniFile ini = IniFile::FromText(text);
    KnownThermostatList list;
    SettingsFile::ReadKnownSensors(ini, list);
    // restart returns the time so far and starts again, so writeMs covers only writing.
    const qint64 readMs = clock.restart();
    SettingsFile::WriteSettings(ini, "127.0.0.2", false, list);
    const QByteArray written = ini.ToText();
    const qint64 writeMs = clock.elapsed();

    QCOMPARE(list.Count(), Count);
    // Reading and writing back all 10,000 entries must reproduce the input byte for byte.
    QCOMPARE(written, text);
    QVERIFY2(readMs < BoundMs, qPrintable(QStringLiteral("reading took %1 ms").arg(readMs)));
    QVERIFY2(writeMs < BoundMs, qPrintable(QStringLiteral("writing took %1 ms").arg(writeMs)));
}

// Rows give the computer's address and the thermostat address expected.
void TestSettingsRules::adHocAddress_data()
{
    QTest::addColumn<QString>("pcAddress");
    QTest::addColumn<QString>("sensorAddress");

    QTest::newRow("link-local") << "169.254.23.7"
                                << "169.254.1.1";
    QTest::newRow("link-local, other host") << "169.254.40.2"
                                            << "169.254.1.1";
    QTest::newRow("home network") << "192.168.0.10"
                                  << "192.168.1.1";
    QTest::newRow("private class A") << "10.20.30.40"
                                     << "10.20.1.1";
    // An empty address and one with a single dot give no address.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one dot") << "10.20"
                             << "";
}

void TestSettingsRules::adHocAddress()
{
    QFETCH(QString, pcAddress);
    QFETCH(QString, sensorAddress);
    // value_or turns no address into the empty string, which those rows expect.
    QCOMPARE(AdHocSensorAddress(pcAddress).value_or(QString()), sensorAddress);
}

// Decimal fields are read with the user's decimal separator, in tenths; what the tenths cannot
// keep is refused rather than rounded.
void TestSettingsRules::decimalInTenths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<std::optional<int>>("tenths");

    // Italian uses a comma for decimals and a point for grouping; the C locale uses a point for
    // decimals.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale point = QLocale::c();
    // An empty optional marks text that must be refused.
    const std::optional<int> refused;
    QTest::newRow("whole") << "20" << italian << std::optional(200);
    QTest::newRow("comma") << "20,5" << italian << std::optional(205);
    // 20,1 has no exact double, yet the result must be exactly 201 tenths.
    QTest::newRow("tenth that has no exact double") << "20,1" << italian << std::optional(201);
    QTest::newRow("negative correction") << "-0,5" << italian << std::optional(-5);
    QTest::newRow("blanks around") << " 20,5 " << italian << std::optional(205);
    // A second decimal is refused even when it is a half or a zero.
    QTest::newRow("second decimal") << "20,55" << italian << refused;
    QTest::newRow("second decimal, a half") << "20,25" << italian << refused;
    QTest::newRow("second decimal, zero") << "20,50" << italian << refused;
    QTest::newRow("negative, second decimal") << "-0,25" << italian << refused;
    // Exponent forms are refused in any case and with either separator.
    QTest::newRow("exponent") << "1e1" << italian << refused;
    QTest::newRow("exponent, capital") << "2E1" << italian << refused;
    QTest::newRow("exponent with a decimal") << "2,0e1" << italian << refused;
    // Under Italian a point is the group separator, so 20.5 is refused, and grouped 1.234 is
    // refused too.
    QTest::newRow("point under Italian settings") << "20.5" << italian << refused;
    QTest::newRow("group separator") << "1.234" << italian << refused;
    QTest::newRow("point settings") << "20.5" << point << std::optional(205);
    QTest::newRow("point settings, second decimal") << "20.55" << point << refused;
    QTest::newRow("point settings, exponent") << "1e1" << point << refused;
    QTest::newRow("comma under point settings") << "1,234" << point << refused;
    QTest::newRow("not a number") << "venti" << italian << refused;
    QTest::newRow("empty") << "" << italian << refused;
    // 300000000 would be 3,000,000,000 tenths, above an int's largest value, 2,147,483,647.
    QTest::newRow("too large for tenths") << "300000000" << italian << refused;
}

void TestSettingsRules::decimalInTenths()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(std::optional<int>, tenths);
    QCOMPARE(ParseTenths(text, locale), tenths);
}

// Whole numbers are decimal only, without locale separators, and must fit an int.
void TestSettingsRules::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("number");

    const std::optional<int> refused;
    QTest::newRow("days") << "254" << std::optional(254);
    QTest::newRow("zero") << "0" << std::optional(0);
    QTest::newRow("negative") << "-3" << std::optional(-3);
    // A leading zero doesn't switch to octal: 010 reads as ten.
    QTest::newRow("leading zero is decimal") << "010" << std::optional(10);
    QTest::newRow("hexadecimal") << "0x1F" << refused;
    QTest::newRow("decimal comma") << "2,5" << refused;
    QTest::newRow("group separator") << "1.000" << refused;
    QTest::newRow("not a number") << "due" << refused;
    QTest::newRow("empty") << "" << refused;
    // 99999999999 is above an int's largest value, so it is refused.
    QTest::newRow("too large") << "99999999999" << refused;
}

void TestSettingsRules::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, number);
    QCOMPARE(ParseWholeNumber(text), number);
}

// The macro builds main with a QCoreApplication, so the tests need no GUI.
QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
