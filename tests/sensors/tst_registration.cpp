// The registration's start and the web service's setting, with the real window but no
// connection: F1's condition, the message for a missing or unusable address, and the setting
// in tepidora.ini across a close.
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "link/tcpclient.h"
#include "sensors/registrationdialog.h"
#include "tests/app/appfixture.h"

namespace {
const QByteArray Sensor = "[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n";
const QByteArray WebSetting = "[WEB]\r\nURL=https://example.com/servizio\r\n";

// The sensor list as the Sensors tab fills it: `rows` known thermostats, the one at checkedRow
// active (-1: none of them).
void fillSensorList(MainWindow &form, int rows, int checkedRow)
{
    for (int i = 0; i < rows; ++i)
        View(form).known.devList.Add({{}, QStringLiteral("127.0.0.%1").arg(i + 2), QStringLiteral("Sensore"), false});
    View(form).active->SetAddress(checkedRow >= 0 ? View(form).known.devList.Get(checkedRow).ipdev
                                                  : QStringLiteral("127.0.0.99"));
    View(form).Sensori->FillSensorList();
}

bool nothingStarted(const MainWindow &form) { return View(form).link->CurrentState() == ThermostatLink::State::Idle; }
} // namespace

class TestRegistration : public QObject {
    Q_OBJECT
private slots:
    void needsTheCheckedRowSelected_data();
    void needsTheCheckedRowSelected();
    void unusableAddressIsExplained_data();
    void unusableAddressIsExplained();
    void settingSurvivesTheClose_data();
    void settingSurvivesTheClose();
};

void TestRegistration::needsTheCheckedRowSelected_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("checkedRow");  // -1: none
    QTest::addColumn<int>("selectedRow"); // -1: none

    QTest::newRow("empty list") << 0 << -1 << -1;
    QTest::newRow("no row checked") << 2 << -1 << 0;
    QTest::newRow("checked row not selected") << 2 << 0 << -1;
    QTest::newRow("another row selected") << 2 << 0 << 1;
}

// Without the active thermostat selected nothing happens: no message, no connection.
void TestRegistration::needsTheCheckedRowSelected()
{
    QFETCH(int, rows);
    QFETCH(int, checkedRow);
    QFETCH(int, selectedRow);

    WorkingFolder folder(Sensor + WebSetting);
    MessageRecorder recorder;
    AppWindows windows;
    MainWindow &form = windows.form();
    fillSensorList(form, rows, checkedRow);
    if (selectedRow >= 0)
        View(form).ListView1->topLevelItem(selectedRow)->setSelected(true);

    View(form).Sensori->RegisterSensor();
    QVERIFY(nothingStarted(form));
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(recorder.dialogs.isEmpty());
}

void TestRegistration::unusableAddressIsExplained_data()
{
    QTest::addColumn<QByteArray>("web");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no [WEB] section") << QByteArray() << "non impostato";
    QTest::newRow("empty URL") << QByteArray("[WEB]\r\nURL=\r\n") << "non impostato";
    QTest::newRow("no scheme") << QByteArray("[WEB]\r\nURL=example.com/servizio\r\n") << "non valido";
    QTest::newRow("ftp") << QByteArray("[WEB]\r\nURL=ftp://example.com/\r\n") << "non valido";
}

// No request is attempted: the user learns which setting to set, before the MAC is asked for.
void TestRegistration::unusableAddressIsExplained()
{
    QFETCH(QByteArray, web);
    QFETCH(QString, problem);

    WorkingFolder folder(Sensor + web);
    MessageRecorder recorder;
    AppWindows windows;
    MainWindow &form = windows.form();
    fillSensorList(form, 1, 0);
    View(form).ListView1->topLevelItem(0)->setSelected(true);

    View(form).Sensori->RegisterSensor();
    QVERIFY(nothingStarted(form));
    QCOMPARE(recorder.messages.size(), 1);
    const MessageRecorder::Message &message = recorder.messages[0];
    QCOMPARE(message.kind, Messages::Kind::Information);
    QCOMPARE(message.title, QString("Informazione"));
    QVERIFY2(message.text.contains(problem) && message.text.contains("[WEB]") && message.text.contains("URL")
                 && message.text.contains(QDir::toNativeSeparators(folder.SettingsPath())),
             qPrintable(message.text));
    QVERIFY(recorder.dialogs.isEmpty());
}

void TestRegistration::settingSurvivesTheClose_data()
{
    QTest::addColumn<QByteArray>("web");

    QTest::newRow("with the address") << QByteArray("[WEB]\r\nURL = \"https://example.com/a b\" ; mine\r\n");
    QTest::newRow("without it") << QByteArray();
}

// The program never writes the address: the file keeps it as it stood, or stays without it.
// The registration's password, typed meanwhile, is not written either.
void TestRegistration::settingSurvivesTheClose()
{
    QFETCH(QByteArray, web);

    WorkingFolder folder(web + Sensor);
    AppWindows windows;
    MainWindow &form = windows.form();
    auto *registration = new RegistrationDialog(&form); // as the Sensors tab makes it, owned by the window
    registration->findChild<QLineEdit *>("Edit1")->setText("mario");
    registration->findChild<QLineEdit *>("Edit2")->setText("segreto-123");
    QVERIFY(form.close());

    const QByteArray written = folder.ReadSettings();
    QVERIFY2(written.startsWith(web), written.constData());
    QCOMPARE(written.count("[WEB]"), web.count("[WEB]"));
    QVERIFY(!written.contains("segreto-123"));
    QVERIFY(!written.contains("mario"));
}

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
