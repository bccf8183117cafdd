// The program replies (codes 12 to 19) applied to the programs being read, and the write
// refused before anything is queued. No network: nothing here opens a connection.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "link/frames.h"
#include "programs/programtransfer.h"
#include "programtestutil.h"
#include "tests/app/appfixture.h"
#include "tests/app/windowview.h"

// Decodes frame strings and applies them to a ProgramRead directly; the refused write is driven
// through the main window, kept hidden.
class TestProgramReply : public QObject {
    Q_OBJECT

private slots:
    // Italian locale, so the texts compared are the Italian ones, with a comma for decimals as in
    // "7000,0 °C".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void replyBranch_data();
    void replyBranch();
    void writeRefusedForAnUnfitPoint_data();
    void writeRefusedForAnUnfitPoint();
};

void TestProgramReply::replyBranch_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");

    // Before each reply: week {Monday 06:30 21.0}, Jolly {00:00 18.0}.
    const Points week{{390, 210}};
    const Points jolly{{0, 180}};
    // Code 12 with no points still clears the week, while 13 with none leaves it as it was: 12
    // starts the week, and the codes after it add to it.
    QTest::newRow("empty 12 empties the week") << "*MK0C00*#" << Points{} << jolly;
    QTest::newRow("empty 13 adds nothing") << "*MK0D00*#" << week << jolly;
    QTest::newRow("empty 19 empties the Jolly program") << "*MK1300*#" << week << Points{};
    QTest::newRow("12 starts the week anew") << "*MK0C08*2805AA00#" << Points{{1320, 170}} << jolly;
    QTest::newRow("13 adds to the week") << "*MK0D08*2E07B400#" << Points{{390, 210}, {1838, 180}} << jolly;
    // Values are read unsigned: the second point comes back as 65535 for both Time and Temp, not
    // as a negative number.
    QTest::newRow("19 replaces the Jolly program, unsigned values")
        << "*MK1310*1E00BE00FFFFFFFF#" << week << Points{{30, 190}, {65535, 65535}};
    // A payload that does not end on a whole point leaves its trailing bytes unused; only the full
    // first point is taken.
    QTest::newRow("odd length: the incomplete rest ignored")
        << "*MK0C0E*2805AA00101112#" << Points{{1320, 170}} << jolly;
    QTest::newRow("duplicate Time in a reply updates the point")
        << "*MK0C10*2805AA002805B400#" << Points{{1320, 180}} << jolly;
    QTest::newRow("a Time the week holds is updated") << "*MK0D08*8601DC00#" << Points{{390, 220}} << jolly;
    QTest::newRow("no program reply: nothing changes") << "*MK1608*2805AA00#" << week << jolly;
    QTest::newRow("an acknowledgement: nothing changes") << "*MK0B00*#" << week << jolly;
}

void TestProgramReply::replyBranch()
{
    QFETCH(QString, frame);
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    // Filled by hand to the state each row expects before its reply.
    Programs::ProgramRead read;
    Fill(read.week, {{390, 210}});
    Fill(read.jolly, {{0, 180}});
    const std::optional<Packet> reply = Frames::Decode(frame);
    QVERIFY(reply);

    // Frames that are not a program reply pass through here too, and must leave both programs
    // untouched.
    Programs::ApplyReadReply(read, *reply);

    QCOMPARE(PointsOf(read.week), week);
    QCOMPARE(PointsOf(read.jolly), jolly);
}

// As a loaded file can leave them: a point outside what its program spans, or too warm for the
// two-byte field, is named and nothing is queued.
void TestProgramReply::writeRefusedForAnUnfitPoint_data()
{
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<QString>("named");
    // 70000 tenths does not fit in 65535. The message names the point as the listing shows it, 600
    // minutes being 10:00.
    QTest::newRow("Jolly temperature past two bytes")
        << Points{{390, 200}} << Points{{0, 180}, {600, 70000}} << "10:00 Temperatura 7000,0 °C";
    QTest::newRow("weekly minute past the week")
        << Points{{390, 200}, {20000, 200}} << Points{{0, 180}} << "Il programma settimanale";
    // 10080 = 7 × 1440 minutes, one past Sunday 23:59, which is 10079.
    QTest::newRow("weekly minute just past Sunday 23:59")
        << Points{{10080, 200}} << Points{} << "Il programma settimanale";
    QTest::newRow("Jolly minute past the day") << Points{{390, 200}} << Points{{5000, 180}} << "Il programma Jolly";
    // 1440 = 24 × 60, one past 23:59 of the Jolly program's single day.
    QTest::newRow("Jolly minute just past 23:59") << Points{} << Points{{1440, 180}} << "Il programma Jolly";
}

void TestProgramReply::writeRefusedForAnUnfitPoint()
{
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    QFETCH(QString, named);
    WorkingFolder folder;
    MessageRecorder recorder;
    AppWindows windows(AppWindows::Start::Hidden);
    MainWindow &form = windows.form();
    // The points go straight into the editor, then Invia is clicked.
    View(form).active->SetPrograms(ProgramPointsOf(week), ProgramPointsOf(jolly));
    View(form).btn_sendTemp->click();
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].kind, Messages::Kind::Error);
    QCOMPARE(recorder.messages[0].title, "Errore");
    QVERIFY2(recorder.messages[0].text.contains(named), qPrintable(recorder.messages[0].text));
    // The link is still Idle: the refusal came before anything was queued or a connection opened.
    QVERIFY(View(form).link->CurrentState() == ThermostatLink::State::Idle);
}

QTEST_MAIN(TestProgramReply)
#include "tst_programreply.moc"
