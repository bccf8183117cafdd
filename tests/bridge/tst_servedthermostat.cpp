// One thermostat as the bridge serves it, against an in-process simulator: the id its topics go
// under, and when it is told unavailable.
#include <QSignalSpy>
#include <QTest>

#include "bridge/servedthermostat.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::ServedThermostatSim);
const QString Availability = QStringLiteral("tepidora/0006661a2b3c/availability");
} // namespace

class TestServedThermostat : public QObject {
    Q_OBJECT
private slots:
    void stableId_data();
    void stableId();
    void unavailableOnlyAfterTwoReadsInARowFail();
};

void TestServedThermostat::stableId_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("id");
    QTest::newRow("MAC text") << "0006661A2B3C" << "0006661a2b3c";
    QTest::newRow("MAC with colons") << "00:06:66:1a:2b:3c" << "00_06_66_1a_2b_3c";
    QTest::newRow("MAC with topic wildcards") << "ab+cd#/ef" << "ab_cd__ef";
    QTest::newRow("MAC with a letter outside ASCII") << QString::fromUtf8("00é1") << "00_1";
    QTest::newRow("no MAC: the address") << "" << "192_168_1_10";
    QTest::newRow("blank MAC: the address") << "  " << "192_168_1_10";
}

void TestServedThermostat::stableId()
{
    QFETCH(QString, mac);
    QFETCH(QString, id);
    QCOMPARE(Bridge::StableId(mac, "192.168.1.10"), id);
}

// One read may fail only because someone else holds the thermostat's one connection: the
// availability changes with the second failure in a row, and back with the first success.
void TestServedThermostat::unavailableOnlyAfterTwoReadsInARowFail()
{
    SimThermostat sim;
    QVERIFY(sim.Listen(SimAddress));
    Bridge::ServedThermostat thermostat(SimAddress, {}, 1);
    thermostat.Link().replyLimitMs = 300;
    QList<QByteArray> availability;
    connect(&thermostat, &Bridge::ServedThermostat::Publish, this,
            [&](const QString &topic, const QByteArray &payload) {
                if (topic == Availability)
                    availability << payload;
            });
    thermostat.Start();
    QTRY_COMPARE_WITH_TIMEOUT(availability, QList<QByteArray>{"online"}, 5000);

    sim.SetBehaviour(SimThermostat::Behaviour::Silent);
    const int before = sim.ConnectionCount();
    QTRY_COMPARE_WITH_TIMEOUT(sim.ConnectionCount(), before + 2, 10000); // the second silent read has begun
    QCOMPARE(availability, QList<QByteArray>{"online"});
    QTRY_COMPARE_WITH_TIMEOUT(availability, (QList<QByteArray>{"online", "offline"}), 10000);

    sim.SetBehaviour(SimThermostat::Behaviour::Normal);
    QTRY_COMPARE_WITH_TIMEOUT(availability, (QList<QByteArray>{"online", "offline", "online"}), 10000);
}

QTEST_MAIN(TestServedThermostat)
#include "tst_servedthermostat.moc"
