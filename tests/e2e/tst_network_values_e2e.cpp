// Network settings whose typed values hold the Wi-Fi module's own keys and answers, written to
// tepidora-sim's module with "Invia" and read back with "Aggiorna": each value stays in its own
// field, and no command's wait ends before the module has answered it.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::NetworkValuesE2eSim);
const QString ClosingMessage = QStringLiteral("*MK0102*00#");
const QString Address = QStringLiteral("192.168.5.20");
const QString Gateway = QStringLiteral("192.168.5.1");
const QString Dns = QStringLiteral("192.168.5.2");
// Every answer of the module waits this long, so a command that goes out before the answer
// to the one before it shows a wait ended by something else.
constexpr int ReplyDelayMs = 60;
constexpr int TimerSlackMs = 10;

// What the module received, each message with the time it arrived.
struct Arrivals {
    QStringList messages;
    QList<qint64> atMs;
};
} // namespace

class TestNetworkValuesE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedValuesStayInTheirFields_data();
    void typedValuesStayInTheirFields();

private:
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the button and records what the module receives until the batch has ended.
    Arrivals runBatch(QPushButton *button);
    static void requireOneCommandPerAnswer(const Arrivals &arrivals);

    std::unique_ptr<E2eFixture> fixture;
};

void TestNetworkValuesE2e::init()
{
    fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip);
    View(form()).PageControl1->setCurrentWidget(View(form()).TabSheet4);
    sim().replyDelayMs = ReplyDelayMs;
}

void TestNetworkValuesE2e::cleanup() { fixture.reset(); }

Arrivals TestNetworkValuesE2e::runBatch(QPushButton *button)
{
    Arrivals arrivals;
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection recording =
        connect(&sim(), &SimThermostat::MessageReceived, this, [&](const QString &message) {
            arrivals.messages << message;
            arrivals.atMs << clock.elapsed();
        });
    click(button);
    const bool ended = fixture->WaitUntilIdle(15000);
    disconnect(recording);
    if (!ended)
        arrivals.messages << QStringLiteral("(the batch did not end)");
    return arrivals;
}

// Each message after the first goes out only once the module has answered the one before.
void TestNetworkValuesE2e::requireOneCommandPerAnswer(const Arrivals &arrivals)
{
    for (qsizetype i = 1; i < arrivals.atMs.size(); ++i) {
        const qint64 gapMs = arrivals.atMs[i] - arrivals.atMs[i - 1];
        QVERIFY2(gapMs >= ReplyDelayMs - TimerSlackMs,
                 qPrintable(QStringLiteral("\"%1\" went out %2 ms after \"%3\", before its answer")
                                .arg(arrivals.messages[i])
                                .arg(gapMs)
                                .arg(arrivals.messages[i - 1])));
    }
}

void TestNetworkValuesE2e::typedValuesStayInTheirFields_data()
{
    QTest::addColumn<QString>("netName");
    QTest::addColumn<QString>("passPhrase");
    QTest::addColumn<bool>("useDhcp");
    // What the module keeps: a character above 127 goes out as "?".
    QTest::addColumn<QString>("keptNetName");
    QTest::addColumn<QString>("keptPassPhrase");
    const auto row = [](const char *name, const QString &netName, const QString &passPhrase, bool useDhcp,
                        const QString &keptNetName, const QString &keptPassPhrase) {
        QTest::newRow(name) << netName << passPhrase << useDhcp << keptNetName << keptPassPhrase;
    };
    const QString keys("GW=10.0.0.1 DNS=10.0.0.2 IP=10.0.0.3:1");
    row("other fields' keys", "WLAN-Passphrase=guest", keys, false, "WLAN-Passphrase=guest", keys);
    row("DHCP=OFF and an acknowledgement", "Casa DHCP=OFF", "Storing in config", true, "Casa DHCP=OFF",
        "Storing in config");
    row("acknowledgements with accents", "Caffè in config", "più AOK in config", false, "Caff? in config",
        "pi? AOK in config");
}

void TestNetworkValuesE2e::typedValuesStayInTheirFields()
{
    QFETCH(QString, netName);
    QFETCH(QString, passPhrase);
    QFETCH(bool, useDhcp);
    QFETCH(QString, keptNetName);
    QFETCH(QString, keptPassPhrase);
    View(form()).EditNetName->setText(netName);
    View(form()).EditPassPhrase->setText(passPhrase);
    View(form()).EditIpaddress->setText(Address);
    View(form()).EditGateway->setText(Gateway);
    View(form()).EditDNS->setText(Dns);
    View(form()).usedhcp->setChecked(useDhcp);

    const Arrivals written = runBatch(View(form()).SendBtnTab4);
    QCOMPARE(written.messages,
             QStringList({"$$$", "set wlan ssid " + keptNetName, "set wlan phrase " + keptPassPhrase,
                          "set ip address " + Address, "set ip gateway " + Gateway, "set dns address " + Dns,
                          useDhcp ? "set ip dhcp 3" : "set ip dhcp 0", "save", "exit", ClosingMessage}));
    requireOneCommandPerAnswer(written);
    QCOMPARE(sim().module.ssid, keptNetName);
    QCOMPARE(sim().module.passPhrase, keptPassPhrase);
    QCOMPARE(sim().module.ipAddress, Address);
    QCOMPARE(sim().module.gateway, Gateway);
    QCOMPARE(sim().module.dns, Dns);
    QCOMPARE(sim().module.dhcp, useDhcp ? 3 : 0);

    for (QLineEdit *edit : {View(form()).EditNetName, View(form()).EditPassPhrase, View(form()).EditIpaddress,
                            View(form()).EditGateway, View(form()).EditDNS})
        edit->clear();
    View(form()).usedhcp->setChecked(!useDhcp);
    const Arrivals read = runBatch(View(form()).ReloadBtnTab4);
    QCOMPARE(read.messages, QStringList({"$$$", "get wlan", "get ip", "get dns", "exit"}));
    requireOneCommandPerAnswer(read);
    QCOMPARE(View(form()).EditNetName->text(), keptNetName);
    QCOMPARE(View(form()).EditPassPhrase->text(), keptPassPhrase);
    QCOMPARE(View(form()).EditIpaddress->text(), Address);
    QCOMPARE(View(form()).EditGateway->text(), Gateway);
    QCOMPARE(View(form()).EditDNS->text(), Dns);
    QCOMPARE(View(form()).usedhcp->isChecked(), useDhcp);
    QVERIFY(fixture->recorder.messages.isEmpty());
}

QTEST_MAIN(TestNetworkValuesE2e)
#include "tst_network_values_e2e.moc"
