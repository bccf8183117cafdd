// Where the settings file is read and written: in the working folder when it holds one,
// otherwise in the user's configuration folder, which the first save creates.

#include <QFile>

#include "app/commandline.h"
#include "common/settingslocation.h"
#include "tests/app/appfixture.h"
#include "tests/testfiles.h"

class TestSettingsLocation : public QObject {
    Q_OBJECT

    QTemporaryDir configHome; // stands in for the user's configuration folders
    QString ConfigFolder() const { return configHome.filePath("tepidora"); }

private slots:
    void initTestCase();
    void cleanup();
    void folderFollowsTheWorkingFolder_data();
    void folderFollowsTheWorkingFolder();
    void makeFolderCreatesWhatIsMissing();
    void makeFolderFailsWhereAFileStands();
    void windowStartedElsewhereKeepsItsSettingsInTheConfigurationFolder();
};

void TestSettingsLocation::initTestCase()
{
    QVERIFY(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    CommandLine::NameProgram(); // as the program does: the name names the configuration folder
}

void TestSettingsLocation::cleanup() { QDir(ConfigFolder()).removeRecursively(); }

void TestSettingsLocation::folderFollowsTheWorkingFolder_data()
{
    QTest::addColumn<QString>("inWorkingFolder"); // what stands there as tepidora.ini
    QTest::addColumn<bool>("alsoInConfigFolder");
    QTest::addColumn<bool>("usesWorkingFolder");
    QTest::newRow("settings file here") << "file" << false << true;
    QTest::newRow("settings file here and in the configuration folder") << "file" << true << true;
    QTest::newRow("unreadable settings file here") << "folder" << false << true;
    QTest::newRow("nothing here") << "" << false << false;
    QTest::newRow("nothing here, settings in the configuration folder") << "" << true << false;
}

void TestSettingsLocation::folderFollowsTheWorkingFolder()
{
    QFETCH(QString, inWorkingFolder);
    QFETCH(bool, alsoInConfigFolder);
    QFETCH(bool, usesWorkingFolder);
    QTemporaryDir working;
    const QString workingSettings = working.filePath("tepidora.ini");
    if (inWorkingFolder == "file")
        QVERIFY(WriteBytes(workingSettings, WorkingFolder::LoopbackSettings));
    if (inWorkingFolder == "folder")
        QVERIFY(QDir().mkdir(workingSettings));
    if (alsoInConfigFolder) {
        QVERIFY(QDir().mkpath(ConfigFolder()));
        QVERIFY(WriteBytes(ConfigFolder() + "/tepidora.ini", WorkingFolder::LoopbackSettings));
    }

    const QString folder = usesWorkingFolder ? working.path() : ConfigFolder();
    QCOMPARE(SettingsLocation::Folder(working.path()), folder);
    QCOMPARE(SettingsLocation::FilePath(working.path()), folder + "/tepidora.ini");
    QCOMPARE(QFileInfo::exists(ConfigFolder()), alsoInConfigFolder); // looking creates nothing
}

void TestSettingsLocation::makeFolderCreatesWhatIsMissing()
{
    const QString folder = ConfigFolder() + "/nested";
    QVERIFY(SettingsLocation::MakeFolder(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(SettingsLocation::MakeFolder(folder)); // already there
}

void TestSettingsLocation::makeFolderFailsWhereAFileStands()
{
    QVERIFY(WriteBytes(ConfigFolder(), "not a folder"));
    QString error;
    QVERIFY(!SettingsLocation::MakeFolder(ConfigFolder(), &error));
    QVERIFY(error.contains(ConfigFolder()));
    QVERIFY(QFile::remove(ConfigFolder()));
}

// As when started from the desktop's menu: the working folder holds no settings file.
void TestSettingsLocation::windowStartedElsewhereKeepsItsSettingsInTheConfigurationFolder()
{
    WorkingFolder folder;
    QVERIFY(QFile::remove(folder.SettingsPath()));
    QVERIFY(QDir().mkpath(ConfigFolder()));
    QVERIFY(WriteBytes(ConfigFolder() + "/tepidora.ini",
                       "[SENS]\r\nIP=127.0.0.5\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Sala\r\nIPADDR0=127.0.0.5\r\n"));
    {
        MessageRecorder messages;
        // Should the file be missed, the defaults would mean ad-hoc mode and a LAN address: the
        // first request is put off beyond the test's end, so that nothing is sent.
        AppWindows windows(AppWindows::Start::Hidden);
        MainWindow &form = windows.form();
        View(form).Timer_startup->setInterval(60 * 60 * 1000);
        form.show();
        QCOMPARE(View(form).active->Address(), QString("127.0.0.5"));
        QCOMPARE(View(form).known.devList.Count(), 1);
        // The first save in a fresh account finds no configuration folder.
        QVERIFY(QDir(ConfigFolder()).removeRecursively());
        QVERIFY(form.close());
        QVERIFY(messages.messages.isEmpty());
    }
    QFile saved(ConfigFolder() + "/tepidora.ini");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.contains("IP=127.0.0.5"));
    QVERIFY(text.contains("NAME0=Sala"));
    QVERIFY(QDir(folder.Path()).isEmpty()); // nothing written where the tool was started
}

QTEST_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
