// The program replies (codes 12 to 19) as the engine hands them to the window, and the write
// refused before anything is queued. No network: nothing here opens a connection.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "link/tcpclient.h"
#include "programtestutil.h"
#include "tests/app/appfixture.h"

namespace {
QStringList Lines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

const QString MondayLine = "Lunedì 06:30 Temperatura 20,0 °C";
} // namespace

class TestProgramReply : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init();
    void cleanup();

    void replyBranch_data();
    void replyBranch();
    void jollyReplyListsTheShownJolly();
    void writeRefusedForAnUnfitPoint();

private:
    void receive(const QString &frame);

    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
    TForm1 *form = nullptr;
};

void TestProgramReply::init()
{
    folder = std::make_unique<WorkingFolder>();
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>(AppWindows::Start::Hidden);
    form = &windows->form();
}

void TestProgramReply::cleanup()
{
    form = nullptr;
    windows.reset();
    recorder.reset();
    folder.reset();
}

// As the engine does with a received line: decode it, then route the packet.
void TestProgramReply::receive(const QString &frame)
{
    form->wait_responce = true;
    form->ParseFrame(frame);
    form->ProcessPacket();
    QVERIFY(!form->wait_responce);
    QVERIFY(form->PktList.IsEmpty());
}

void TestProgramReply::replyBranch_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<bool>("listed");

    // Before each reply: week {Monday 06:30 21.0} listed as 20.0, Jolly {00:00 18.0}.
    const Points week{{390, 210}};
    const Points jolly{{0, 180}};
    QTest::newRow("empty 12 empties the week, listing kept") << "*MK0C00*#" << Points{} << jolly << false;
    QTest::newRow("empty 13 adds nothing") << "*MK0D00*#" << week << jolly << false;
    QTest::newRow("empty 19 empties the Jolly program and lists") << "*MK1300*#" << week << Points{} << true;
    QTest::newRow("12 starts the week anew") << "*MK0C08*2805AA00#" << Points{{1320, 170}} << jolly << false;
    QTest::newRow("13 adds to the week") << "*MK0D08*2E07B400#" << Points{{390, 210}, {1838, 180}} << jolly << false;
    QTest::newRow("19 replaces the Jolly program, unsigned values")
        << "*MK1310*1E00BE00FFFFFFFF#" << week << Points{{30, 190}, {65535, 65535}} << true;
    QTest::newRow("odd length: the incomplete rest ignored")
        << "*MK0C0E*2805AA00101112#" << Points{{1320, 170}} << jolly << false;
    QTest::newRow("duplicate Time in a reply updates the point")
        << "*MK0C10*2805AA002805B400#" << Points{{1320, 180}} << jolly << false;
    QTest::newRow("a Time the week holds is updated") << "*MK0D08*8601DC00#" << Points{{390, 220}} << jolly << false;
}

void TestProgramReply::replyBranch()
{
    QFETCH(QString, frame);
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    QFETCH(bool, listed);
    Fill(form->weekProgList, {{390, 200}});
    Fill(form->jollyProgList, {{0, 180}});
    form->ShowProgram();
    form->weekProgList.Get(0).Temp = 210; // not listed yet: a new listing shows it

    receive(frame);

    QCOMPARE(PointsOf(form->weekProgList), week);
    QCOMPARE(PointsOf(form->jollyProgList), jolly);
    QCOMPARE(Lines(form->proglistbox), QStringList{listed ? "Lunedì 06:30 Temperatura 21,0 °C" : MondayLine});
}

void TestProgramReply::jollyReplyListsTheShownJolly()
{
    form->rb_jolly->click();
    receive("*MK0C08*2805AA00#");
    QCOMPARE(form->proglistbox->count(), 0);
    receive("*MK1310*1E00BE000000B400#");
    // Sorted and listed: 00:00 before 00:30.
    QCOMPARE(Lines(form->proglistbox), (QStringList{"00:00 Temperatura 18,0 °C", "00:30 Temperatura 19,0 °C"}));
    QCOMPARE(PointsOf(form->weekProgList), (Points{{1320, 170}}));
}

void TestProgramReply::writeRefusedForAnUnfitPoint()
{
    Fill(form->weekProgList, {{390, 200}});
    Fill(form->jollyProgList, {{0, 180}, {600, 70000}});
    form->btn_sendTemp->click();
    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(recorder->messages[0].title, "Errore");
    QVERIFY(recorder->messages[0].text.contains("10:00 Temperatura 7000,0 °C"));
    QVERIFY(form->TaskList.IsEmpty());
    QVERIFY(!form->IdTCPClient1->IsConnecting());
}

QTEST_MAIN(TestProgramReply)
#include "tst_programreply.moc"
