// The PC's own address: the first IPv4 address its host name resolves to. Only the local
// host name is looked up; nothing is sent anywhere.

#include <QHostAddress>
#include <QHostInfo>
#include <QTest>

#include "link/localaddress.h"

class TestLocalAddress : public QObject {
    Q_OBJECT

private slots:
    void firstIPv4Address_data();
    void firstIPv4Address();
    void lookupAnswersWithTheHostNamesFirstIPv4Address();
    void noAnswerOnceTheAskerIsGone();
};

void TestLocalAddress::firstIPv4Address_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("IPv4") << QStringList({"169.254.23.7", "192.168.0.10"}) << "169.254.23.7";
    QTest::newRow("IPv6 first") << QStringList({"fe80::1", "2001:db8::5", "192.168.0.10"}) << "192.168.0.10";
    QTest::newRow("IPv6 only") << QStringList({"::1"}) << "";
}

void TestLocalAddress::firstIPv4Address()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, expected);
    QList<QHostAddress> hostAddresses;
    for (const QString &address : addresses)
        hostAddresses.append(QHostAddress(address));
    QCOMPARE(FirstIPv4Address(hostAddresses).value_or(QString()), expected);
}

// The answer is what a lookup of the host name gives here, found or not.
void TestLocalAddress::lookupAnswersWithTheHostNamesFirstIPv4Address()
{
    QObject asker;
    std::optional<std::optional<QString>> answer;
    GetLocalAddress(&asker, [&answer](const std::optional<QString> &address) { answer = address; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    const QHostInfo here = QHostInfo::fromName(QHostInfo::localHostName());
    QCOMPARE(*answer, FirstIPv4Address(here.addresses()));
}

// A window closed while the lookup runs must not be called back.
void TestLocalAddress::noAnswerOnceTheAskerIsGone()
{
    bool goneAnswered = false;
    auto *gone = new QObject;
    GetLocalAddress(gone, [&goneAnswered](const std::optional<QString> &) { goneAnswered = true; });
    delete gone;
    QObject witness;
    bool witnessAnswered = false;
    GetLocalAddress(&witness, [&witnessAnswered](const std::optional<QString> &) { witnessAnswered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(witnessAnswered, 10000); // answered after the first lookup, which has ended
    QVERIFY(!goneAnswered);
}

QTEST_GUILESS_MAIN(TestLocalAddress)
#include "tst_localaddress.moc"
