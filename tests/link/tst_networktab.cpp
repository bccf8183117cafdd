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

#include "app/main.h"
#include "ui/waitUnit.h"
#include "link/cmdreplyrules.h"
#include "tests/app/appfixture.h"

class TestNetworkTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dhcpRuleFollowsClicksAndReplies();
    void connectionTypeChoosesPanelAndNetType();
    void replyLinesFillFields();
    void exitReplyClosesWaitDialog_data();
    void exitReplyClosesWaitDialog();

private:
    // "shown" or "hidden": the address, gateway and DNS rows, as the DHCP rule leaves them.
    QString addressFields();
    TForm1 &form() { return windows->form(); }

    WorkingFolder workDir; // settings pointing at loopback, though this window never connects
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
};

void TestNetworkTab::init()
{
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>();
    form().PageControl1->setCurrentWidget(form().TabSheet4);
}

void TestNetworkTab::cleanup()
{
    windows.reset();
    recorder.reset();
}

QString TestNetworkTab::addressFields()
{
    int shown = 0;
    const QList<QWidget *> fields{form().lblipadress, form().EditIpaddress, form().lblgateway,
                                  form().EditGateway, form().lbldns,        form().EditDNS};
    for (QWidget *field : fields)
        shown += field->isVisibleTo(form().TabSheet4) ? 1 : 0;
    return shown == fields.size() ? "shown" : shown == 0 ? "hidden" : "mixed";
}

void TestNetworkTab::dhcpRuleFollowsClicksAndReplies()
{
    QCOMPARE(addressFields(), "shown");
    QTest::mouseClick(form().usedhcp, Qt::LeftButton, {}, QPoint(4, form().usedhcp->height() / 2));
    QVERIFY(form().usedhcp->isChecked());
    QCOMPARE(addressFields(), "hidden");
    form().usedhcp->setFocus();
    QTest::keyClick(form().usedhcp, Qt::Key_Space);
    QCOMPARE(addressFields(), "shown");

    form().ParseCmdReply(Module::ReadReply("DHCP=ON", "get ip"));
    QVERIFY(form().usedhcp->isChecked());
    QCOMPARE(addressFields(), "hidden");
    form().ParseCmdReply(Module::ReadReply("DHCP=OFF", "get ip"));
    QVERIFY(!form().usedhcp->isChecked());
    QCOMPARE(addressFields(), "shown");

    // The mode buttons of the Settings tab run the same rule.
    form().usedhcp->setChecked(true);
    QCOMPARE(addressFields(), "shown");
    form().RadioButton1Click();
    QCOMPARE(addressFields(), "hidden");
}

void TestNetworkTab::connectionTypeChoosesPanelAndNetType()
{
    QTest::mouseClick(form().rb_adHoc, Qt::LeftButton, {}, QPoint(4, form().rb_adHoc->height() / 2));
    QVERIFY(form().Panel_network->isHidden());
    QCOMPARE(form().netType, 0);
    QTest::mouseClick(form().rb_network, Qt::LeftButton, {}, QPoint(4, form().rb_network->height() / 2));
    QVERIFY(form().Panel_network->isVisibleTo(form().TabSheet4));
    QCOMPARE(form().netType, 1);
    // No connection report yet: nothing is read.
    QVERIFY(form().link->IsIdle());
    QCOMPARE(form().link->QueuedTaskCount(), 0);
}

// Each line as the reply rules read it after "get wlan" (or "get ip", "get dns"): the fields its
// effects name take their text, the others keep theirs.
void TestNetworkTab::replyLinesFillFields()
{
    const auto receive = [this](const char *line, const char *after) {
        form().ParseCmdReply(Module::ReadReply(QString::fromUtf8(line), QString::fromUtf8(after)));
    };
    form().EditNetName->setText("prima");
    for (const char *ignored : {"get wlan", "<2.45> get wlan", "Chan=0", "AOK ", "exit"})
        receive(ignored, "get wlan");
    QCOMPARE(form().EditNetName->text(), QString("prima"));

    receive("SSID=Casa di Mario", "get wlan");
    QCOMPARE(form().EditNetName->text(), QString("Casa di Mario"));
    receive("Passphrase=", "get wlan");
    QCOMPARE(form().EditPassPhrase->text(), QString());

    receive("IP=10.0.0.5:2000", "get ip");
    receive("GW=10.0.0.1", "get ip");
    receive("IP=10.0.0.9", "get ip"); // no colon: the address stays
    QCOMPARE(form().EditIpaddress->text(), QString("10.0.0.5"));
    QCOMPARE(form().EditGateway->text(), QString("10.0.0.1"));

    receive("DNS=10.0.0.2", "get dns");
    QCOMPARE(form().EditDNS->text(), QString("10.0.0.2"));
}

void TestNetworkTab::exitReplyClosesWaitDialog_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("EXIT") << "EXIT" << true;
    QTest::newRow("the echo of exit") << "<2.45> exit" << false;
    QTest::newRow("exit in lower case") << "exit" << false;
}

void TestNetworkTab::exitReplyClosesWaitDialog()
{
    QFETCH(QString, line);
    QFETCH(bool, leaves);
    waitform->show();
    QVERIFY(waitform->isVisible());
    form().ParseCmdReply(Module::ReadReply(line, "exit"));
    QCOMPARE(waitform->isVisible(), !leaves);
    waitform->hide();

    form().ParseCmdReply(Module::ReadReply(line, "exit")); // with the dialog closed already
    QVERIFY(!waitform->isVisible());
}

QTEST_MAIN(TestNetworkTab)
#include "tst_networktab.moc"
