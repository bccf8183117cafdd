// A user's operation that does not complete says so: one message for the failure, naming what
// was not done, whatever ended the connection or gave it up.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "sensors/renamedialog.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
// The fixture's sim answers at SimAddress. OtherAddress is used only by abandonedRetryIsTold.
const QString SimAddress = QString(Loopback::OperationEndE2eSim);
const QString OtherAddress = QString(Loopback::OperationEndE2eOther);
// A service address is needed before the registration asks the thermostat; nothing reaches it.
const QByteArray WebSettings = "[WEB]\r\nURL=http://127.0.0.1:9/\r\n";
// Long enough for the 5 s watchdog of the silent cause to end an operation, with room to spare.
constexpr int EndTimeoutMs = 10000;

// Failure texts are a reason, a line break, then the operation's own sentence, as in Lost + '\n' +
// incomplete.
const QString Lost = QStringLiteral("La connessione con il sensore si è interrotta.");
const QString SettingsNotSent = QStringLiteral("L'invio delle impostazioni non è stato completato.");

enum class Operation { SettingsSend, ProgramRead, ProgramWrite, NetworkRead, NetworkWrite, Rename, Registration };
enum class Cause { Refused, Closed, Silent, ReplyLimit, BadFrame, OverlongLine };
} // namespace

// Registering the two enums lets QTest store them in data columns and QFETCH read them back.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Cause)

class TestOperationEndE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cutOperationSaysWhichOne_data();
    void cutOperationSaysWhichOne();
    void everyCauseIsTold_data();
    void everyCauseIsTold();
    void abandonedRetryIsTold();
    void completedOperationSaysNothing();

private:
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    QList<MessageRecorder::Message> &messages() { return fixture->recorder.messages; }
    // The messages shown but the settings send's web question.
    QList<MessageRecorder::Message> told()
    {
        // A copy with every Question removed, so tests that start a settings send can count only
        // the failure.
        QList<MessageRecorder::Message> shown = messages();
        shown.removeIf(
            [](const MessageRecorder::Message &message) { return message.kind == Messages::Kind::Question; });
        return shown;
    }
    void start(Operation operation);
    // Closes the thermostat's connections as soon as the first message of a batch arrives.
    void closeOnFirstMessage();

    std::unique_ptr<E2eFixture> fixture;
};

void TestOperationEndE2e::init()
{
    fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip, WebSettings);
    // Every question is answered no, so a settings send never adds the web upload's request.
    fixture->recorder.answer = false; // no web upload with the settings
}

void TestOperationEndE2e::cleanup() { fixture.reset(); }

void TestOperationEndE2e::start(Operation operation)
{
    switch (operation) {
    case Operation::SettingsSend:
        View(form()).sendBtn_tab3->click();
        break;
    case Operation::ProgramRead:
        View(form()).updBtn_tab2->click();
        break;
    case Operation::ProgramWrite:
        View(form()).btn_sendTemp->click();
        break;
    case Operation::NetworkRead:
        View(form()).ReloadBtnTab4->click();
        break;
    case Operation::NetworkWrite:
        View(form()).SendBtnTab4->click();
        break;
    case Operation::Rename:
    case Operation::Registration:
        // Rename and registration both act on the selected device, so a known device at SimAddress
        // is added, the list is refilled, and its first row is selected.
        View(form()).known.devList.Add({{}, SimAddress, QStringLiteral("Sala"), false});
        View(form()).Sensori->FillSensorList();
        View(form()).ListView1->setCurrentItem(View(form()).ListView1->topLevelItem(0));
        // Whichever dialog opens is treated as the rename dialog: it is given the name "Cucina"
        // and accepted.
        fixture->recorder.answerDialog = [](QDialog &dialog) {
            static_cast<RenameDialog &>(dialog).SetName(QStringLiteral("Cucina"));
            return int(QDialog::Accepted);
        };
        View(form()).Sensori->KeyPressed(operation == Operation::Rename ? 13 : 112); // Enter, F1
        break;
    }
}

void TestOperationEndE2e::closeOnFirstMessage()
{
    // The close is deferred by a zero-delay timer until control returns to the event loop, so it
    // runs after the message has been handled. Every later message would schedule another close,
    // yet only the first one ever arrives.
    connect(&sim(), &SimThermostat::MessageReceived, this,
            [this] { QTimer::singleShot(0, &sim(), &SimThermostat::CloseConnections); });
}

void TestOperationEndE2e::cutOperationSaysWhichOne_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("incomplete");
    QTest::newRow("settings send") << Operation::SettingsSend << SettingsNotSent;
    QTest::newRow("program read") << Operation::ProgramRead
                                  << "La lettura dei programmi non è stata completata: i programmi non sono stati "
                                     "modificati.";
    QTest::newRow("program write") << Operation::ProgramWrite
                                   << "L'invio dei programmi non è stato completato: il termostato potrebbe averne "
                                      "ricevuta solo una parte.";
    QTest::newRow("network read") << Operation::NetworkRead
                                  << "La lettura delle impostazioni di rete non è stata completata.";
    QTest::newRow("network write") << Operation::NetworkWrite
                                   << "L'invio delle impostazioni di rete non è stato completato.";
    QTest::newRow("rename") << Operation::Rename << "Il nuovo nome non è stato scritto nel termostato.";
    QTest::newRow("registration") << Operation::Registration
                                  << "La registrazione non è stata avviata: l'indirizzo MAC del termostato non è "
                                     "stato letto.";
}

// The thermostat closes the connection at the operation's first message: one message, naming
// the operation, once the link is idle again.
void TestOperationEndE2e::cutOperationSaysWhichOne()
{
    QFETCH(Operation, operation);
    QFETCH(QString, incomplete);
    closeOnFirstMessage();
    start(operation);
    // QTRY_COMPARE because the failure message may be shown only after the link is idle.
    QVERIFY(fixture->WaitUntilIdle(EndTimeoutMs));
    QTRY_COMPARE(told().size(), 1);
    QCOMPARE(told()[0].kind, Messages::Kind::Error);
    QCOMPARE(told()[0].title, QStringLiteral("Errore"));
    QCOMPARE(told()[0].text, Lost + u'\n' + incomplete);
    // Only the operation's first message reached the thermostat before it closed the connection.
    QCOMPARE(sim().Received().size(), 1);
}

void TestOperationEndE2e::everyCauseIsTold_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QString>("reason");
    // Refused connections fail only once the retry has also been refused.
    QTest::newRow("refused after its retry") << Cause::Refused << "Impossibile comunicare con il sensore";
    QTest::newRow("closed by the thermostat") << Cause::Closed << Lost;
    QTest::newRow("silent: the watchdog") << Cause::Silent << "Il sensore non risponde";
    QTest::newRow("the reply limit") << Cause::ReplyLimit << "Il sensore non risponde";
    // The tool itself closes the connection on a reply it cannot read.
    QTest::newRow("a bad frame") << Cause::BadFrame << "Impossibile leggere la risposta del sensore.";
    QTest::newRow("an over-long line") << Cause::OverlongLine << "Impossibile leggere la risposta del sensore.";
}

void TestOperationEndE2e::everyCauseIsTold()
{
    QFETCH(Cause, cause);
    QFETCH(QString, reason);
    switch (cause) {
    case Cause::Refused:
        sim().SetBehaviour(SimThermostat::Behaviour::Refuse);
        break;
    case Cause::Closed:
        closeOnFirstMessage();
        break;
    case Cause::Silent:
        sim().SetBehaviour(SimThermostat::Behaviour::Silent);
        break;
    case Cause::ReplyLimit:
        // The 300 ms reply limit runs out long before the 1000 ms answer arrives, so the limit
        // ends the operation, not the watchdog.
        View(form()).link->replyLimitMs = 300;
        sim().replyDelayMs = 1000; // a late answer: the 5 s watchdog would wait for it
        break;
    case Cause::BadFrame:
        sim().SetBehaviour(SimThermostat::Behaviour::BadFrame);
        break;
    case Cause::OverlongLine:
        sim().SetBehaviour(SimThermostat::Behaviour::OverlongLine);
        break;
    }
    start(Operation::SettingsSend);
    // Two messages: the web question first, then the single failure.
    QTRY_VERIFY_WITH_TIMEOUT(messages().size() == 2 && fixture->IsIdle(), EndTimeoutMs);
    QCOMPARE(messages()[0].kind, Messages::Kind::Question); // the web question
    QCOMPARE(messages()[1].text, reason + u'\n' + SettingsNotSent);
}

// A request to another thermostat while a send waits for its retry replaces that retry: the
// send's user is told it was given up.
void TestOperationEndE2e::abandonedRetryIsTold()
{
    SimThermostat other;
    QVERIFY(other.Listen(OtherAddress));
    sim().SetBehaviour(SimThermostat::Behaviour::Refuse);
    start(Operation::SettingsSend);
    // Waits until the refused send is waiting for its retry, the state in which the request below
    // replaces it.
    QTRY_VERIFY(View(form()).link->CurrentState() == ThermostatLink::State::WaitingToRetry);

    fixture->RunTasks({Task::StatusRequest}, OtherAddress);
    QVERIFY(fixture->WaitUntilIdle(EndTimeoutMs));
    QTRY_COMPARE(messages().size(), 2);
    QCOMPARE(messages()[1].text,
             QStringLiteral("Il nuovo tentativo di connessione al termostato %1 è stato abbandonato per una richiesta "
                            "al termostato %2.\n")
                     .arg(SimAddress, OtherAddress)
                 + SettingsNotSent);
    // The other thermostat got just its status request. Nothing from the abandoned send went
    // there.
    QCOMPARE(other.Received(), QStringList{"*MK1600*#"});
}

void TestOperationEndE2e::completedOperationSaysNothing()
{
    start(Operation::SettingsSend);
    QVERIFY(fixture->WaitUntilIdle(EndTimeoutMs));
    // A completed settings send with no web upload delivers five frames to the sim.
    QCOMPARE(sim().Received().size(), 5);
    QCOMPARE(messages().size(), 1); // the web question only
}

QTEST_MAIN(TestOperationEndE2e)
#include "tst_operation_end_e2e.moc"
