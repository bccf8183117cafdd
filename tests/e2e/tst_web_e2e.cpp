// Web registration and advanced upload, driven through the real window against tepidora-sim
// and the simulated web service on loopback.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "link/frames.h"
#include "link/tcpclient.h"
#include "sensors/registrationdialog.h"
#include "sim/simweb.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"
#include "web/webclient.h"

namespace {
const QString SimAddress = QString(Loopback::WebE2eSim);
const QString ServiceAddress = QString(Loopback::WebE2eService);
const QString OtherSimAddress = QString(Loopback::WebE2eOtherSim);
const QLocale Italian(QLocale::Italian, QLocale::Italy);

const QString MacRequest = QStringLiteral("*MK1800*#");
const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString User = QString::fromUtf8("a&b=c d#é");
const QString Password = QString::fromUtf8("p€ss w#rd&pw=x");
const QString Registered = QStringLiteral("Registrazione avvenuta con successo");
constexpr int BatchTimeoutMs = 8000;
constexpr int AnswerTimeoutMs = 5000;
constexpr int TimeOutMs = 10000; // the web request's time-out
constexpr int LongestStallMs = 50;

using Values = QList<QPair<QString, QString>>;

// Every log line the program writes meanwhile, handed on to the test's own output.
class LogRecorder {
public:
    LogRecorder()
    {
        current = this;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            current->lines.append(text);
            current->previous(type, context, text);
        });
    }
    ~LogRecorder() { qInstallMessageHandler(previous); }
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList lines;

private:
    static inline LogRecorder *current = nullptr;
    QtMessageHandler previous = nullptr;
};

// How a run of the registration dialog went.
struct DialogRun {
    int opened = 0;
    bool stayedOpen = false; // still open when the script ended (the test then closed it)
    int result = -1;
};
} // namespace

Q_DECLARE_METATYPE(SimThermostat::Behaviour)

class TestWebE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void registrationAnswers_data();
    void registrationAnswers();
    void refusedCredentialsCanBeSentAgain();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void registrationGoesToTheActiveThermostat();
    void timeOutLeavesTheWindowResponsive();
    void settingsSendUploadsTheValuesReadBack_data();
    void settingsSendUploadsTheValuesReadBack();
    void laterMacReplyUploadsOnlyForItsOwnSend_data();
    void laterMacReplyUploadsOnlyForItsOwnSend();
    void uploadEndsWithItsSend_data();
    void uploadEndsWithItsSend();
    void uploadIgnoresWhatIsTypedAfterTheSend();
    void incompleteReadBackIsNotUploaded();
    void noAddressSet();

private:
    void startWindow(const QByteArray &web);
    void selectActiveRow();
    // Runs the registration dialog for real when it opens; script acts on it inside its event
    // loop. Whatever the script did, the dialog is closed afterwards, so a failed check cannot
    // leave it open.
    void onRegistrationDialog(const std::function<void(RegistrationDialog &dialog)> &script);
    void fillAndSend(RegistrationDialog &dialog, const QString &user = User, const QString &password = Password);
    bool messagesShown(int count, int timeoutMs = AnswerTimeoutMs)
    {
        return E2eFixture::WaitFor([&] { return recorder().messages.size() >= count; }, timeoutMs);
    }
    Values registration(const QString &user = User, const QString &password = Password) const;
    // The values of a registration of the thermostat with the given MAC.
    static Values registrationOf(const QString &mac, const QString &user = User, const QString &password = Password)
    {
        return {{"cc", "Tepidora"}, {"us", user}, {"pw", password}, {"mc", mac}};
    }
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    MessageRecorder &recorder() { return fixture->recorder; }
    // The window's web requests (the registration dialog's and the upload's) have all ended: one
    // sent meanwhile has reached the service by now.
    bool webRequestsEnded()
    {
        return E2eFixture::WaitFor(
            [this] {
                const QList<WebClient *> clients = form().findChildren<WebClient *>();
                return std::none_of(clients.begin(), clients.end(),
                                    [](const WebClient *client) { return client->IsBusy(); });
            },
            TimeOutMs + 1000);
    }

    std::unique_ptr<SimWebService> service;
    std::unique_ptr<E2eFixture> fixture;
    DialogRun run;
};

void TestWebE2e::init()
{
    QLocale::setDefault(Italian);
    service = std::make_unique<SimWebService>();
    QString error;
    QVERIFY2(service->Listen(ServiceAddress, 0, &error), qPrintable(error));
    startWindow(
        QStringLiteral("[WEB]\r\nURL=http://%1:%2/servizio\r\n").arg(ServiceAddress).arg(service->Port()).toLatin1());
}

void TestWebE2e::cleanup()
{
    fixture.reset();
    service.reset();
    run = {};
}

void TestWebE2e::startWindow(const QByteArray &web)
{
    fixture.reset();
    fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip, web);
    selectActiveRow();
}

void TestWebE2e::selectActiveRow()
{
    View(form()).known.devList.Add({{}, SimAddress, QStringLiteral("Simulatore"), false});
    View(form()).active->SetAddress(SimAddress);
    View(form()).Sensori->FillSensorList();
    View(form()).ListView1->topLevelItem(0)->setSelected(true);
}

void TestWebE2e::onRegistrationDialog(const std::function<void(RegistrationDialog &dialog)> &script)
{
    recorder().answerDialog = [this, script](QDialog &dialog) {
        ++run.opened;
        auto &registration = static_cast<RegistrationDialog &>(dialog);
        QTimer::singleShot(0, &dialog, [this, script, &registration] {
            script(registration);
            run.stayedOpen = registration.isVisible();
            if (registration.isVisible())
                registration.reject();
        });
        run.result = dialog.exec();
        return run.result;
    };
}

void TestWebE2e::fillAndSend(RegistrationDialog &dialog, const QString &user, const QString &password)
{
    dialog.findChild<QLineEdit *>("Edit1")->setText(user);
    dialog.findChild<QLineEdit *>("Edit2")->setText(password);
    QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton);
}

Values TestWebE2e::registration(const QString &user, const QString &password) const
{
    return registrationOf(fixture->sim.mac, user, password);
}

void TestWebE2e::registrationAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");

    QTest::newRow("0: registered") << QByteArray("0") << 200 << Registered << true;
    QTest::newRow("3: never online") << QByteArray("3") << 200 << "Sensore mai connesso al web" << true;
    QTest::newRow("4: refused") << QByteArray("4") << 200 << "Nome utente o password non validi" << false;
    QTest::newRow("0 and a line end") << QByteArray("0\r\n") << 200 << "Risposta non valida" << false;
    QTest::newRow("anything") << QByteArray("OK") << 200 << "Risposta non valida" << false;
    QTest::newRow("error status") << QByteArray("0") << 500 << "Errore HTTP: 500 Internal Server Error" << false;
}

// F1's road: the MAC request to the active thermostat, its reply handled once, the dialog
// opened behind it while the connection closes by itself, the request with the typed values,
// the answer's message.
void TestWebE2e::registrationAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, closes);

    LogRecorder log;
    service->registrationAnswer = answer;
    service->status = status;
    bool idleUnderDialog = false;
    onRegistrationDialog([&](RegistrationDialog &dialog) {
        idleUnderDialog = fixture->WaitUntilIdle();
        fillAndSend(dialog);
        QVERIFY(messagesShown(1));
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));

    QVERIFY(idleUnderDialog);
    QCOMPARE(sim().Received(), QStringList{MacRequest});
    QCOMPARE(sim().ConnectionCount(), 1);
    QCOMPARE(run.opened, 1);
    QCOMPARE(recorder().dialogs, QStringList{"RegSensor"});
    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].path, QByteArray("/servizio/regdevice.php"));
    QCOMPARE(service->Requests()[0].Values(), registration());

    QCOMPARE(recorder().messages.size(), 1);
    QCOMPARE(recorder().messages[0].kind, Messages::Kind::Information);
    QCOMPARE(recorder().messages[0].title, QString("Informazione"));
    QCOMPARE(recorder().messages[0].text, message);
    QCOMPARE(run.stayedOpen, !closes);
    QCOMPARE(run.result, int(closes ? QDialog::Accepted : QDialog::Rejected));
    for (const QString &line : log.lines)
        QVERIFY2(!line.contains("p€ss") && !line.contains("p%E2%82%ACss"), qPrintable(line));
}

void TestWebE2e::refusedCredentialsCanBeSentAgain()
{
    service->registrationAnswer = "4";
    onRegistrationDialog([&](RegistrationDialog &dialog) {
        fillAndSend(dialog, "mario", "sbagliata");
        QVERIFY(messagesShown(1));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit *>("Edit1")->text(), QString("mario"));
        QCOMPARE(dialog.findChild<QLineEdit *>("Edit2")->text(), QString("sbagliata"));
        service->registrationAnswer = "0";
        dialog.findChild<QLineEdit *>("Edit2")->setText("giusta");
        QTest::keyClick(dialog.findChild<QLineEdit *>("Edit2"), Qt::Key_Return); // Enter: the default button
        QVERIFY(messagesShown(2));
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));

    QCOMPARE(service->Requests().size(), 2);
    QCOMPARE(service->Requests()[0].Values(), registration("mario", "sbagliata"));
    QCOMPARE(service->Requests()[1].Values(), registration("mario", "giusta"));
    QCOMPARE(recorder().messages[1].text, Registered);
    QCOMPARE(run.result, int(QDialog::Accepted));
    QVERIFY(!run.stayedOpen);
}

void TestWebE2e::cancelSendsNothing_data()
{
    QTest::addColumn<bool>("escape");

    QTest::newRow("Annulla") << false;
    QTest::newRow("Esc") << true;
}

void TestWebE2e::cancelSendsNothing()
{
    QFETCH(bool, escape);

    onRegistrationDialog([&](RegistrationDialog &dialog) {
        dialog.findChild<QLineEdit *>("Edit1")->setText("mario");
        dialog.findChild<QLineEdit *>("Edit2")->setText("segreto");
        if (escape)
            QTest::keyClick(dialog.findChild<QLineEdit *>("Edit2"), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));

    QCOMPARE(run.result, int(QDialog::Rejected));
    QVERIFY(!run.stayedOpen);
    QVERIFY(webRequestsEnded());
    QVERIFY(service->Requests().isEmpty());
    QVERIFY(recorder().messages.isEmpty());
    // The edits keep their text for the next opening.
    QCOMPARE(FindPart<RegistrationDialog>(form(), "RegSensor")->findChild<QLineEdit *>("Edit1")->text(),
             QString("mario"));
}

// The client was left at another thermostat by an earlier request: the MAC request still goes
// to the active one, and its MAC is the one registered.
void TestWebE2e::registrationGoesToTheActiveThermostat()
{
    SimThermostat other;
    QVERIFY(other.Listen(OtherSimAddress));
    other.mac = QStringLiteral("00066699aabb");
    fixture->RunTasks({Task::StatusRequest}, OtherSimAddress);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));

    onRegistrationDialog([&](RegistrationDialog &dialog) {
        fillAndSend(dialog);
        QVERIFY(messagesShown(1));
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));

    QCOMPARE(sim().Received(), QStringList{MacRequest});
    QCOMPARE(other.Received(), QStringList{StatusRequest});
    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].Values(), registrationOf(sim().mac));
}

// A service that never answers: the dialog stays up with OK disabled for the request's
// time-out, the event loop never stalls, the connection to the thermostat ends meanwhile, and
// the time-out is reported once, with the dialog still open.
void TestWebE2e::timeOutLeavesTheWindowResponsive()
{
    service->delayMs = SimWebService::NoAnswer;
    qint64 longestGapMs = 0;
    qint64 reportedAfterMs = -1;
    bool okDisabledMeanwhile = false;
    bool okEnabledAfter = false;
    onRegistrationDialog([&](RegistrationDialog &dialog) {
        QVERIFY(fixture->WaitUntilIdle());
        QElapsedTimer sinceSent;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        connect(&ticker, &QTimer::timeout, [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        fillAndSend(dialog);
        sinceSent.start();
        sinceTick.start();
        ticker.start(5);
        QTest::keyClick(dialog.findChild<QLineEdit *>("Edit2"), Qt::Key_Return); // a second OK while the first is out
        okDisabledMeanwhile = !dialog.findChild<QPushButton *>("Button1")->isEnabled();
        const bool reported = messagesShown(1, TimeOutMs + 5000);
        reportedAfterMs = sinceSent.elapsed();
        ticker.stop();
        QVERIFY(reported);
        okEnabledAfter = dialog.findChild<QPushButton *>("Button1")->isEnabled();
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, TimeOutMs + BatchTimeoutMs));

    QVERIFY(okDisabledMeanwhile);
    QVERIFY(okEnabledAfter);
    QVERIFY(run.stayedOpen);
    QVERIFY2(reportedAfterMs >= TimeOutMs - 50 && reportedAfterMs < TimeOutMs + 2000,
             qPrintable(QString::number(reportedAfterMs)));
    qInfo("longest event-loop stall while the request was out: %lld ms (5 ms ticks)", longestGapMs - 5);
    QVERIFY2(longestGapMs - 5 < LongestStallMs, qPrintable(QString::number(longestGapMs)));
    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(recorder().messages.size(), 1);
    QCOMPARE(recorder().messages[0].text,
             QStringLiteral("Tempo scaduto: nessuna risposta dal servizio web entro 10 secondi"));
    // The reply was handled once, and nothing touched the thermostat again.
    QCOMPARE(sim().Received(), QStringList{MacRequest});
    QCOMPARE(sim().ConnectionCount(), 1);
}

void TestWebE2e::settingsSendUploadsTheValuesReadBack_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::newRow("low") << 2;
    QTest::newRow("9, outside the table") << 9; // no button checked: the reported value goes
}

// The upload carries what the thermostat reports back after the send, not what was typed: the
// simulated thermostat acknowledges the advanced settings without keeping them.
void TestWebE2e::settingsSendUploadsTheValuesReadBack()
{
    QFETCH(int, sensitivity);
    sim().OnFrame(MessageCode::Advanced,
                  [](const Packet &) { return QStringList{Frames::Build(MessageCode::Advanced)}; });
    sim().advanced = {-15, sensitivity};
    View(form()).PageControl1->setCurrentWidget(View(form()).Impostazioni);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    View(form()).Editcorrection_tab3->setText("0,5");
    View(form()).RadioButton7->setChecked(true);

    QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); // OK to the web question
    QVERIFY(E2eFixture::WaitFor([&] { return !service->Requests().isEmpty(); }, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));

    QCOMPARE(sim().Received().last(), MacRequest);
    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].path, QByteArray("/servizio/tepidora.php"));
    QCOMPARE(
        service->Requests()[0].Values(),
        Values(
            {{"cc", "Tepidora"}, {"ac", "2"}, {"dt", sim().mac}, {"sb", QString::number(sensitivity)}, {"cr", "-15"}}));
    QCOMPARE(View(form()).Editcorrection_tab3->text(), QString("-1,5"));
    QCOMPARE(recorder().messages.size(), 1); // the question only
    QVERIFY(recorder().dialogs.isEmpty());
}

void TestWebE2e::laterMacReplyUploadsOnlyForItsOwnSend_data()
{
    QTest::addColumn<bool>("secondSend"); // else a registration
    QTest::addColumn<int>("uploads");
    QTest::newRow("a registration's") << false << 1;
    QTest::newRow("a second send's, with its own upload") << true << 2;
}

// A send with its upload, then another request for the MAC: its reply uploads only what its
// own send asked, and the first send's upload is not made again.
void TestWebE2e::laterMacReplyUploadsOnlyForItsOwnSend()
{
    QFETCH(bool, secondSend);
    QFETCH(int, uploads);
    View(form()).PageControl1->setCurrentWidget(View(form()).Impostazioni);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); // OK to the web question
    QVERIFY(E2eFixture::WaitFor([&] { return !service->Requests().isEmpty(); }, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));

    if (secondSend) {
        QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton);
    } else {
        onRegistrationDialog([](RegistrationDialog &) {}); // looked at and cancelled
        View(form()).Sensori->RegisterSensor();
        QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));
    }
    QVERIFY(E2eFixture::WaitFor([&] { return sim().Received().count(MacRequest) == 2; }, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QVERIFY(webRequestsEnded());
    QCOMPARE(service->Requests().size(), uploads);
    for (const auto &request : service->Requests())
        QCOMPARE(request.path, QByteArray("/servizio/tepidora.php"));
    QCOMPARE(recorder().messages.size(), secondSend ? 2 : 1); // the questions only
}

void TestWebE2e::uploadEndsWithItsSend_data()
{
    QTest::addColumn<SimThermostat::Behaviour>("behaviour");
    QTest::newRow("connection refused") << SimThermostat::Behaviour::Refuse;
    QTest::newRow("closed before the MAC request") << SimThermostat::Behaviour::CloseMidBatch;
}

// A settings send with its web upload that does not reach its MAC request takes the upload with
// it: F1 on another thermostat afterwards registers that one, under its own MAC, and nothing
// goes to the web in the first one's name.
void TestWebE2e::uploadEndsWithItsSend()
{
    QFETCH(SimThermostat::Behaviour, behaviour);
    SimThermostat other;
    QVERIFY(other.Listen(OtherSimAddress));
    other.mac = QStringLiteral("00066699aabb");
    sim().closeAfterReplies = 2;
    sim().SetBehaviour(behaviour);
    QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); // OK to the web question
    QVERIFY(messagesShown(2, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QVERIFY(!sim().Received().contains(MacRequest));
    QCOMPARE(recorder().messages[1].kind, Messages::Kind::Error);
    QVERIFY2(recorder().messages[1].text.contains(
                 "L'invio delle impostazioni non è stato completato. Le impostazioni avanzate non sono state "
                 "inviate al sito web."),
             qPrintable(recorder().messages[1].text));

    View(form()).known.devList.Add({{}, OtherSimAddress, QStringLiteral("Altro"), false});
    View(form()).active->SetAddress(OtherSimAddress);
    View(form()).Sensori->FillSensorList();
    View(form()).ListView1->topLevelItem(1)->setSelected(true);
    onRegistrationDialog([&](RegistrationDialog &dialog) {
        fillAndSend(dialog);
        QVERIFY(messagesShown(3));
    });
    View(form()).Sensori->RegisterSensor();
    QVERIFY(E2eFixture::WaitFor([&] { return run.result >= 0; }, BatchTimeoutMs));

    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QVERIFY(webRequestsEnded()); // an upload made on the MAC reply has reached the service by now
    QCOMPARE(other.Received(), QStringList{MacRequest});
    // The registration alone went to the web, under the other thermostat's MAC.
    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].Values(), registrationOf(other.mac));
}

// The upload carries the values read back, never the form's: a correction typed over them just
// before the MAC reply (here no number) changes nothing of it, and nothing is said.
void TestWebE2e::uploadIgnoresWhatIsTypedAfterTheSend()
{
    View(form()).PageControl1->setCurrentWidget(View(form()).Impostazioni);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    sim().replyDelayMs = 100;
    connect(&sim(), &SimThermostat::MessageReceived, this, [this](const QString &message) {
        if (message == MacRequest)
            View(form()).Editcorrection_tab3->setText("abc");
    });
    QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); // OK to the web question
    QVERIFY(E2eFixture::WaitFor([&] { return !service->Requests().isEmpty(); }, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));

    QCOMPARE(sim().Received().last(), MacRequest);
    QCOMPARE(View(form()).Editcorrection_tab3->text(), QString("abc"));
    QCOMPARE(service->Requests().size(), 1);
    // The sim's advanced settings as read before the send, sent unchanged and read back: -0,5, medium.
    QCOMPARE(service->Requests()[0].Values(),
             Values({{"cc", "Tepidora"}, {"ac", "2"}, {"dt", sim().mac}, {"sb", "1"}, {"cr", "-5"}}));
    QCOMPARE(recorder().messages.size(), 1); // the question only
}

// A read-back that comes incomplete leaves nothing to upload: the user reads that it was not sent.
void TestWebE2e::incompleteReadBackIsNotUploaded()
{
    View(form()).PageControl1->setCurrentWidget(View(form()).Impostazioni);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    sim().OnFrame(MessageCode::AdvancedRequest,
                  [](const Packet &) { return QStringList{Frames::Build(MessageCode::AdvancedRequest, {0x10})}; });
    QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); // OK to the web question
    QVERIFY(messagesShown(2, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));

    QCOMPARE(sim().Received().last(), MacRequest);
    QCOMPARE(recorder().messages[1].kind, Messages::Kind::Error);
    QCOMPARE(recorder().messages[1].text,
             QStringLiteral("Le impostazioni avanzate non sono state inviate al sito web."));
    QVERIFY(webRequestsEnded());
    QVERIFY(service->Requests().isEmpty());
    QCOMPARE(recorder().messages.size(), 2);
}

// Without an address nothing is sent to the web: F1 says so before asking the thermostat, and
// a confirmed upload says so once the MAC has come.
void TestWebE2e::noAddressSet()
{
    startWindow({});
    View(form()).Sensori->RegisterSensor();
    QCOMPARE(recorder().messages.size(), 1);
    QCOMPARE(recorder().messages[0].kind, Messages::Kind::Information);
    QVERIFY(recorder().messages[0].text.contains("[WEB]"));
    QVERIFY(fixture->IsIdle());

    View(form()).sendBtn_tab3->click(); // OK to the web question
    QVERIFY(messagesShown(3, BatchTimeoutMs));
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QCOMPARE(sim().Received().last(), MacRequest);
    QCOMPARE(recorder().messages[2].text, recorder().messages[0].text);
    QVERIFY(service->Requests().isEmpty());
    QVERIFY(recorder().dialogs.isEmpty());
}

QTEST_MAIN(TestWebE2e)
#include "tst_web_e2e.moc"
