// The Network tab on a window that never connects: the DHCP rule, the connection-type choice,
// and what module reply lines do to the tab.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "link/cmdreplyrules.h"
#include "link/thermostatmodel.h"
#include "tests/app/appfixture.h"
#include "tests/app/windowview.h"

class TestNetworkTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dhcpRuleFollowsClicksAndReplies();
    void connectionTypeChoosesPanelAndNetType();
    void replyLinesFillFields();

private:
    // "shown" or "hidden": the address, gateway and DNS rows, as the DHCP rule leaves them.
    QString addressFields();
    MainWindow &form() { return windows->form(); }

    WorkingFolder workDir; // settings pointing at loopback, though this window never connects
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
};

void TestNetworkTab::init()
{
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>();
    View(form()).PageControl1->setCurrentWidget(View(form()).TabSheet4);
}

void TestNetworkTab::cleanup()
{
    windows.reset();
    recorder.reset();
}

QString TestNetworkTab::addressFields()
{
    int shown = 0;
    const QList<QWidget *> fields{View(form()).lblipadress, View(form()).EditIpaddress, View(form()).lblgateway,
                                  View(form()).EditGateway, View(form()).lbldns,        View(form()).EditDNS};
    for (QWidget *field : fields)
        shown += field->isVisibleTo(View(form()).TabSheet4) ? 1 : 0;
    return shown == fields.size() ? "shown" : shown == 0 ? "hidden" : "mixed";
}

void TestNetworkTab::dhcpRuleFollowsClicksAndReplies()
{
    QCOMPARE(addressFields(), "shown");
    QTest::mouseClick(View(form()).usedhcp, Qt::LeftButton, {}, QPoint(4, View(form()).usedhcp->height() / 2));
    QVERIFY(View(form()).usedhcp->isChecked());
    QCOMPARE(addressFields(), "hidden");
    View(form()).usedhcp->setFocus();
    QTest::keyClick(View(form()).usedhcp, Qt::Key_Space);
    QCOMPARE(addressFields(), "shown");

    View(form()).active->ApplyModuleReply(Module::ReadReply("DHCP=ON", "get ip"));
    QVERIFY(View(form()).usedhcp->isChecked());
    QCOMPARE(addressFields(), "hidden");
    View(form()).active->ApplyModuleReply(Module::ReadReply("DHCP=OFF", "get ip"));
    QVERIFY(!View(form()).usedhcp->isChecked());
    QCOMPARE(addressFields(), "shown");
}

void TestNetworkTab::connectionTypeChoosesPanelAndNetType()
{
    QTest::mouseClick(View(form()).rb_adHoc, Qt::LeftButton, {}, QPoint(4, View(form()).rb_adHoc->height() / 2));
    QVERIFY(View(form()).Panel_network->isHidden());
    QCOMPARE(View(form()).TabSheet4->NetType(), 0);
    QTest::mouseClick(View(form()).rb_network, Qt::LeftButton, {}, QPoint(4, View(form()).rb_network->height() / 2));
    QVERIFY(View(form()).Panel_network->isVisibleTo(View(form()).TabSheet4));
    QCOMPARE(View(form()).TabSheet4->NetType(), 1);
    // No connection report yet: nothing is read.
    QVERIFY(View(form()).link->CurrentState() == ThermostatLink::State::Idle);
}

// Each line as the reply rules read it after "get wlan" (or "get ip", "get dns"): the fields its
// effects name take their text, the others keep theirs.
void TestNetworkTab::replyLinesFillFields()
{
    const auto receive = [this](const char *line, const char *after) {
        View(form()).active->ApplyModuleReply(Module::ReadReply(QString::fromUtf8(line), QString::fromUtf8(after)));
    };
    View(form()).EditNetName->setText("prima");
    for (const char *ignored : {"get wlan", "<2.45> get wlan", "Chan=0", "AOK ", "exit"})
        receive(ignored, "get wlan");
    QCOMPARE(View(form()).EditNetName->text(), QString("prima"));

    receive("SSID=Casa di Mario", "get wlan");
    QCOMPARE(View(form()).EditNetName->text(), QString("Casa di Mario"));
    receive("Passphrase=", "get wlan");
    QCOMPARE(View(form()).EditPassPhrase->text(), QString());

    receive("IP=10.0.0.5:2000", "get ip");
    receive("GW=10.0.0.1", "get ip");
    receive("IP=10.0.0.9", "get ip"); // no colon: the address stays
    QCOMPARE(View(form()).EditIpaddress->text(), QString("10.0.0.5"));
    QCOMPARE(View(form()).EditGateway->text(), QString("10.0.0.1"));

    receive("DNS=10.0.0.2", "get dns");
    QCOMPARE(View(form()).EditDNS->text(), QString("10.0.0.2"));
}

QTEST_MAIN(TestNetworkTab)
#include "tst_networktab.moc"
