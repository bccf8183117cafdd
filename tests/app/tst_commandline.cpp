// The options answered on the terminal, and every other argument left to the toolkit.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/commandline.h"

// Tests CommandLine::AnswerFor and WantsTrace on whole argument lists, whose first entry is always
// the program's name.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersItsOwnOptionsOnly_data();
    void answersItsOwnOptionsOnly();
    void settingsPathFollowsTheWorkingFolder();
    void verboseAsksForTheTrace_data();
    void verboseAsksForTheTrace();
};

// Runs once before any data function, so whatever NameProgram sets up is in place when the version
// row's expected text is built.
void TestCommandLine::initTestCase() { CommandLine::NameProgram(); }

void TestCommandLine::answersItsOwnOptionsOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answerStart"); // null: the window opens
    const QString version = "tepidora " + QCoreApplication::applicationVersion() + "\n";
    QTest::newRow("no options") << QStringList{"tepidora"} << QString();
    QTest::newRow("version") << QStringList{"tepidora", "--version"} << version;
    QTest::newRow("help") << QStringList{"tepidora", "--help"} << "Uso: tepidora";
    QTest::newRow("short help") << QStringList{"tepidora", "-h"} << "Uso: tepidora";
    // With both options present, the help text is the answer, even when --version comes first.
    QTest::newRow("help before version") << QStringList{"tepidora", "--version", "--help"} << "Uso: tepidora";
    // The toolkit's "-style fusion" pair is passed over, and --version after it is still answered.
    QTest::newRow("after the toolkit's options") << QStringList{"tepidora", "-style", "fusion", "--version"} << version;
    // One-dash words of the toolkit are not read as bundles of letters such as -v or -h.
    QTest::newRow("toolkit options") << QStringList{"tepidora", "-platform", "xcb", "-reverse"} << QString();
    QTest::newRow("the trace opens the window") << QStringList{"tepidora", "--verbose"} << QString();
    QTest::newRow("unknown option") << QStringList{"tepidora", "--colori"} << QString();
    // The first entry is the program's name and is never read as an option, so this list opens the
    // window.
    QTest::newRow("program named like an option") << QStringList{"--version"} << QString();
}

void TestCommandLine::answersItsOwnOptionsOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answerStart);
    const std::optional<QString> answer = CommandLine::AnswerFor(arguments);
    // A null answerStart means no answer is expected; any non-null one requires an answer.
    QCOMPARE(answer.has_value(), !answerStart.isNull());
    // Only the start is compared, so the rest of the help text can change; on failure the whole
    // answer is printed.
    if (answer)
        QVERIFY2(answer->startsWith(answerStart), qPrintable(*answer));
}

void TestCommandLine::verboseAsksForTheTrace_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("trace");
    QTest::newRow("--verbose") << QStringList{"tepidora", "--verbose"} << true;
    QTest::newRow("with the toolkit's options") << QStringList{"tepidora", "-style", "fusion", "--verbose"} << true;
    QTest::newRow("none") << QStringList{"tepidora"} << false;
    QTest::newRow("program named like it") << QStringList{"--verbose"} << false;
}

void TestCommandLine::verboseAsksForTheTrace()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, trace);
    QCOMPARE(CommandLine::WantsTrace(arguments), trace);
}

void TestCommandLine::settingsPathFollowsTheWorkingFolder()
{
    QTemporaryDir working;
    QFile settings(working.filePath("tepidora.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    const QString previous = QDir::currentPath();
    // The working folder is changed for the call and restored before the comparison, so a failing
    // QCOMPARE, which returns at once, cannot leave the process in the temporary folder.
    QVERIFY(QDir::setCurrent(working.path()));
    const std::optional<QString> answer = CommandLine::AnswerFor({"tepidora", "--settings-path"});
    QDir::setCurrent(previous);
    // The answer is the settings file's path inside the working folder, ended by a newline.
    QCOMPARE(answer, std::optional<QString>(working.filePath("tepidora.ini") + "\n"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
