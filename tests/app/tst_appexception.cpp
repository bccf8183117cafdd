// The application-wide error handler, the visual style and Qt's own texts in Italian, all of
// which need the program's own application object.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QTreeWidget>
#include <stdexcept>

#include "app/application.h"
#include "link/tcpclient.h"
#include "link/thermostatlink.h"
#include "tests/app/appfixture.h"
#include "tests/loopback.h"
#include "ui/windowlook.h"

namespace {
// A port-2000 listener of its own, on a loopback address no other test uses.
constexpr const char *ListenAddress = Loopback::AppException;

// Gives the nine Info panel texts in a fixed order, so an index picks the same label every time;
// index 8 is Tab4Label1, which the style test reads before applying the style.
QList<QLabel *> panelTexts(const MainWindow &form)
{
    return {View(form).Tab1Label1, View(form).Tab1Label2, View(form).Tab1Label3,
            View(form).Tab1Label4, View(form).Tab1Label5, View(form).Tab1Label6,
            View(form).Tab1Label7, View(form).Tab1Label8, View(form).Tab4Label1};
}

// Gives each label's text colour, in the order the labels were given.
QList<QColor> textColours(const QList<QLabel *> &labels)
{
    QList<QColor> colours;
    for (QLabel *label : labels) {
        // A label is polished before its palette is read, so that a colour set by the style sheet
        // is already in that palette.
        label->ensurePolished();
        colours.append(label->palette().color(label->foregroundRole()));
    }
    return colours;
}
} // namespace

// Each test gets its own working folder, recorder of messages and windows. init makes them in that
// order and cleanup destroys them in the reverse order.
class TestAppException : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void escapingExceptionIsReportedAndProgramGoesOn_data();
    void escapingExceptionIsReportedAndProgramGoesOn();
    void exceptionClosesAnOpenConnection();
    void styleThatCannotBeReadLeavesDefaultLook();
    void styleAppliesAndLeavesPanelTextsWhite();
    void qtTextsAreItalian();

private:
    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<AppWindows> windows;
};

void TestAppException::init()
{
    folder = std::make_unique<WorkingFolder>();
    messages = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>();
}

void TestAppException::cleanup()
{
    // The windows go first, while the message recorder and the folder they were made with still
    // exist.
    windows.reset();
    messages.reset();
    folder.reset();
}

void TestAppException::escapingExceptionIsReportedAndProgramGoesOn_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("text");
    // The expected report is a fixed first line, then "\n\r", then the exception's own text for a
    // standard exception, or "Errore sconosciuto" for anything else.
    QTest::newRow("standard exception") << true
                                        << QString::fromUtf8(
                                               "Il sensore non risponde\n\rLettura non riuscita: è finita");
    QTest::newRow("anything else") << false << "Il sensore non risponde\n\rErrore sconosciuto";
}

void TestAppException::escapingExceptionIsReportedAndProgramGoesOn()
{
    QFETCH(bool, standard);
    QFETCH(QString, text);
    MainWindow &form = windows->form();
    // Fills Tab4Label1 with a connection report. Its text is kept to show that, with no connection
    // open, the handler leaves it as it is.
    emit View(form).link->ConnectionReportReceived(); // as after an earlier connection
    const QString reported = View(form).Tab4Label1->text();
    // The throw happens inside the event loop. The 20 ms timer after it can only fire if the loop
    // survived, so waiting for it proves the program goes on.
    QTimer::singleShot(0, &form, [standard] {
        if (standard)
            throw std::runtime_error("Lettura non riuscita: è finita");
        throw 42;
    });
    bool laterEventRuns = false;
    QTimer::singleShot(20, &form, [&laterEventRuns] { laterEventRuns = true; });
    QTRY_VERIFY(laterEventRuns);
    QCOMPARE(messages->messages.size(), 1);
    QCOMPARE(messages->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(messages->messages[0].title, QString("Errore"));
    QCOMPARE(messages->messages[0].text, text);
    // Without a connection, nothing but the message.
    QCOMPARE(View(form).Tab4Label1->text(), reported);
}

void TestAppException::exceptionClosesAnOpenConnection()
{
    QTcpServer thermostat;
    // A listener on the loopback address at the link's port lets the link reach the Connected
    // state. Nothing ever answers it.
    QVERIFY(thermostat.listen(QHostAddress(ListenAddress), TcpLineClient::Port));
    MainWindow &form = windows->form();
    View(form).link->Queue(ListenAddress, {{Task::StatusRequest}}, OperationKind::Unnamed);
    QTRY_VERIFY(View(form).link->CurrentState() == ThermostatLink::State::Connected);
    emit View(form).link->ConnectionReportReceived();
    QVERIFY(!View(form).Tab4Label1->text().isEmpty());

    // An exception thrown while connected must bring the link back to Idle and clear the report in
    // Tab4Label1, as well as showing the message.
    QTimer::singleShot(0, &form, [] { throw std::runtime_error("Timeout"); });
    QTRY_COMPARE(messages->messages.size(), 1);
    QCOMPARE(messages->messages[0].text, QString("Il sensore non risponde\n\rTimeout"));
    QVERIFY(View(form).link->CurrentState() == ThermostatLink::State::Idle);
    QVERIFY(View(form).Tab4Label1->text().isEmpty());
}

void TestAppException::styleThatCannotBeReadLeavesDefaultLook()
{
    // With a style path that cannot be read, ApplyVisualStyle returns false, reports one error
    // naming the style, and sets no style sheet.
    QVERIFY(!ApplyVisualStyle(*qApp, ":/style/missing.qss"));
    QCOMPARE(messages->messages.size(), 1);
    QCOMPARE(messages->messages[0].title, QString("Errore"));
    QVERIFY(messages->messages[0].text.contains("Iceberg Classico"));
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestAppException::styleAppliesAndLeavesPanelTextsWhite()
{
    const QList<QLabel *> labels = panelTexts(windows->form());
    // Before the style is applied, the ninth label, Tab4Label1, is already white.
    QCOMPARE(textColours(labels).value(8), QColor(Qt::white));
    const DesktopFont designSize(8); // the panels' 13 pixels are the design font's
    QVERIFY(ApplyVisualStyle(*qApp));
    QVERIFY(messages->messages.isEmpty());
    QVERIFY(qApp->styleSheet().contains("QPushButton"));
    // A window created under the style, as at start-up.
    windows.reset();
    windows = std::make_unique<AppWindows>();
    const QList<QLabel *> styledLabels = panelTexts(windows->form());
    for (const QColor &colour : textColours(styledLabels))
        QCOMPARE(colour, QColor(Qt::white));
    for (QLabel *label : styledLabels) {
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 13);
    }
    // The controls keep the window's font under the style.
    const QString windowFamily = QFontInfo(WindowFont()).family();
    const MainWindow &form = windows->form();
    for (QWidget *control : QList<QWidget *>{View(form).lblnetname, View(form).FindDevBtnTab4, View(form).ListView1})
        QCOMPARE(QFontInfo(control->font()).family(), windowFamily);
    // qApp is shared by every test in the run, so the style sheet is cleared here and the tests
    // that follow see the default look.
    qApp->setStyleSheet(QString());
}

// Standard buttons, the file dialogs and Qt's error texts match the rest of the tool.
void TestAppException::qtTextsAreItalian()
{
    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Annulla"));
    // Returns the text of the file dialog's button with the accept role, or an empty string if the
    // dialog has none.
    const auto acceptText = [](QFileDialog *dialog) {
        const auto *box = dialog->findChild<QDialogButtonBox *>();
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button->text();
        }
        return QString();
    };
    QStringList acceptTexts;
    // Each file dialog is answered here instead of waiting for input. Rejecting it cancels the
    // load or the save, so only the texts are recorded: first load's, then save's.
    messages->answerDialog = [&](QDialog &dialog) {
        acceptTexts.append(acceptText(qobject_cast<QFileDialog *>(&dialog)));
        return int(QDialog::Rejected);
    };
    View(windows->form()).btn_loadTemp->click();
    View(windows->form()).btn_saveTemp->click();
    QCOMPARE(acceptTexts, (QStringList{"&Apri", "&Salva"}));
    QFile settings(folder->SettingsPath());
    // Copying a file onto itself fails because the destination exists. This gives a Qt error text
    // whose translation can be checked.
    QVERIFY(!settings.copy(folder->SettingsPath())); // onto itself: the destination exists
    QCOMPARE(settings.errorString(), QString("Il file di destinazione esiste"));
}

// A main of its own instead of QTEST_MAIN, because these tests need the program's Application
// object rather than a plain QApplication.
int main(int argc, char **argv)
{
    Application application(argc, argv);
    TestAppException test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appexception.moc"
