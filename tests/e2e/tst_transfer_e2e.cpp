// Reading both programs from tepidora-sim and writing them back, through the real window.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "link/tcpclient.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"
#include "tests/programs/programlisting.h"
#include "tests/programs/programtestutil.h"

namespace {
// Each address gets a listening simulator: SimAddress through the fixture, OtherSimAddress in the
// test that makes its own.
const QString SimAddress = QString(Loopback::TransferE2eSim);
const QString OtherSimAddress = QString(Loopback::TransferE2eOtherSim);
// The eight frames a program read sends, in this order. A read cut off after one reply shows only
// the first of them.
const QStringList ReadRequests{"*MK0C00*#", "*MK0D00*#", "*MK0E00*#", "*MK0F00*#",
                               "*MK1000*#", "*MK1100*#", "*MK1200*#", "*MK1300*#"};
// This is the most each transfer wait may take; on timeout the wait returns false and the check
// fails.
constexpr int TransferTimeoutMs = 5000;

// These are item indices of the day combo box cb_day_tab2. Indices 1 to 4 and 6 are not named
// here.
enum DayChoice { Monday = 0, Saturday = 5, MondayToFriday = 7, WeekEnd = 8 };

// Reads the listing's text row by row, so listings can be compared exactly as the user sees them.
QStringList Lines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Reduces the editor's points to (Time, Temp) pairs, so they compare with QCOMPARE against Points
// literals.
Points pointsOf(const std::vector<ProgramPoint> &points)
{
    Points result;
    for (const ProgramPoint &point : points)
        result.append({point.Time, point.Temp});
    return result;
}

// Points are spaced 30 minutes apart, each 0.1 degree warmer. For count 3 that gives {0,150},
// {30,151}, {60,152}. Up to 48 points stay within Monday, since 47 × 30 = 1410 < 1440.
Points manyOnMonday(int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
        points.append({i * 30, 150 + i});
    return points;
}

// The frame codes of what the thermostat received, "04" for "*MK0418*...".
QStringList codesOf(const QStringList &frames)
{
    QStringList codes;
    for (const QString &frame : frames)
        codes << frame.mid(3, 2);
    return codes;
}

// The eight frame codes a write sends, one per frame. Their count also marks where later read
// requests begin in Received().
const QStringList WriteCodes{"04", "05", "06", "07", "08", "09", "0A", "0B"};
} // namespace

class TestTransferE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // Every test gets a fresh window and simulator with no start-up refresh, so Received() holds
    // only what the test triggers.
    void init() { fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip); }
    void cleanup() { fixture.reset(); }

    void writtenProgramsReadBackAsTheSameLines();
    void readIsOneUndoStepPerProgram();
    void readCutOffChangesNothingAndSaysSo();
    void oddLengthRepliesKeepTheWholePoints();
    void overfullDayAsksFirst_data();
    void overfullDayAsksFirst();
    void writeGoesToTheThermostatMadeActive();
    void writeSendsWhatWasConfirmed_data();
    void writeSendsWhatWasConfirmed();

private:
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    void add(int dayChoice, int hour, int minute, int degree, int tenth);
    bool clickAndFinish(QPushButton *button);
    bool transferEnded();

    std::unique_ptr<E2eFixture> fixture;
};

// A point through the editor's controls: degree 5 to 40, tenth 0 to 9.
void TestTransferE2e::add(int dayChoice, int hour, int minute, int degree, int tenth)
{
    View(form()).cb_day_tab2->setCurrentIndex(dayChoice);
    View(form()).cb_hour->setCurrentIndex(hour);
    View(form()).cb_min->setCurrentIndex(minute);
    // The degree combo starts at 5, so 20 degrees is index 15. The tenth is its own combo, so 20.5
    // is (20, 5).
    View(form()).cb_temp_degree->setCurrentIndex(degree - 5);
    View(form()).cb_temp_dec_degree->setCurrentIndex(tenth);
    // The point goes to whichever program rb_week or rb_jolly has selected.
    View(form()).btn_addTemp->click();
}

bool TestTransferE2e::clickAndFinish(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return transferEnded();
}

// Nothing left to send and the connection closed.
bool TestTransferE2e::transferEnded()
{
    // IsIdle is polled; the call returns false once TransferTimeoutMs has passed.
    return E2eFixture::WaitFor([&] { return fixture->IsIdle(); }, TransferTimeoutMs);
}

void TestTransferE2e::writtenProgramsReadBackAsTheSameLines()
{
    // Week entries for Monday to Friday and for the weekend, then Jolly entries. The switch back
    // to the week means the write starts from the week listing.
    add(MondayToFriday, 6, 30, 20, 5);
    add(MondayToFriday, 22, 0, 17, 0);
    add(WeekEnd, 8, 0, 21, 0);
    const QStringList weekLines = Lines(View(form()).proglistbox);
    View(form()).rb_jolly->click();
    add(Monday, 0, 0, 18, 0);
    add(Monday, 12, 15, 20, 5);
    const QStringList jollyLines = Lines(View(form()).proglistbox);
    View(form()).rb_week->click();

    // One click writes both programs as eight frames over a single connection.
    QVERIFY(clickAndFinish(View(form()).btn_sendTemp));
    QCOMPARE(codesOf(sim().Received()), WriteCodes);
    QCOMPARE(sim().Received().first(), "*MK0418*8601CD002805AA00FFFFFFFF#");
    QCOMPARE(sim().Received().last(), "*MK0B18*0000B400DF02CD00FFFFFFFF#");
    QCOMPARE(sim().ConnectionCount(), 1);

    // Both programs are emptied, so only the read below can bring the listings back.
    View(form()).active->SetPrograms({}, {});
    QVERIFY(clickAndFinish(View(form()).updBtn_tab2));
    // mid skips the eight write frames, leaving the requests of the read.
    QCOMPARE(sim().Received().mid(WriteCodes.size()), ReadRequests);
    QCOMPARE(Lines(View(form()).proglistbox), weekLines);
    View(form()).rb_jolly->click();
    QCOMPARE(Lines(View(form()).proglistbox), jollyLines);
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// A read replaces both programs; Ctrl+Z brings back what the editor held before, per program.
void TestTransferE2e::readIsOneUndoStepPerProgram()
{
    View(form()).PageControl1->setCurrentWidget(View(form()).Settimana); // the undo keys belong to the tab
    // Key shortcuts only match in the active window, so the Ctrl+Z and Ctrl+Y clicks below need
    // it.
    form().activateWindow();
    ProgramPointList week;
    // Minutes from Monday 00:00: 390 is Monday 06:30 and 1830 = 1440 + 390 is Tuesday 06:30.
    Fill(week, {{390, 205}, {1830, 190}});
    sim().programs.SetWeek(week);
    add(Monday, 7, 0, 19, 0);
    View(form()).rb_jolly->click();
    add(Monday, 0, 0, 18, 0);
    const QStringList jollyBefore = Lines(View(form()).proglistbox);
    View(form()).rb_week->click();
    const QStringList weekBefore = Lines(View(form()).proglistbox);

    QVERIFY(clickAndFinish(View(form()).updBtn_tab2));
    const QStringList weekRead = Lines(View(form()).proglistbox);
    QCOMPARE(WeekPoints(View(form())), (Points{{390, 205}, {1830, 190}}));
    QCOMPARE(pointsOf(View(form()).active->WeekProgram()), (Points{{390, 205}, {1830, 190}}));
    QVERIFY(View(form()).active->JollyProgram().empty());
    View(form()).proglistbox->setFocus();
    // One Ctrl+Z undoes the whole read of the week program; Ctrl+Y puts the read result back.
    QTest::keyClick(View(form()).proglistbox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(View(form()).proglistbox), weekBefore);
    QTest::keyClick(View(form()).proglistbox, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Lines(View(form()).proglistbox), weekRead);

    View(form()).rb_jolly->click();
    QVERIFY(JollyPoints(View(form())).isEmpty()); // the simulator holds no Jolly program
    // The Jolly program has its own undo step, so undoing here restores the Jolly listing from
    // before the read.
    QTest::keyClick(View(form()).proglistbox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(View(form()).proglistbox), jollyBefore);
}

// A read cut off after Monday leaves both programs and the listing as they were, says so, and a
// following "Invia" writes back the week that was listed, not Monday alone.
void TestTransferE2e::readCutOffChangesNothingAndSaysSo()
{
    ProgramPointList week;
    Fill(week, {{390, 205}, {1830, 190}});
    sim().programs.SetWeek(week);
    // The editor holds a week point at 4000 minutes (Wednesday, 2 × 1440 + 1120) and a Jolly point
    // at 0.
    View(form()).active->SetPrograms({{4000, 180}}, {{0, 160}});
    const QStringList listed = Lines(View(form()).proglistbox);
    // The simulator closes the connection after its first reply, so the read stops after the first
    // request.
    sim().SetBehaviour(SimThermostat::Behaviour::CloseMidBatch);
    sim().closeAfterReplies = 1;

    QVERIFY(clickAndFinish(View(form()).updBtn_tab2));
    QCOMPARE(sim().Received(), QStringList{"*MK0C00*#"});
    QCOMPARE(Lines(View(form()).proglistbox), listed);
    QCOMPARE(WeekPoints(View(form())), (Points{{4000, 180}}));
    QCOMPARE(JollyPoints(View(form())), (Points{{0, 160}}));
    // QTRY_COMPARE is used because the error may be shown after the link has already gone idle.
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Error);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("La connessione con il sensore si è interrotta.\nLa lettura dei programmi non è stata "
                            "completata: i programmi non sono stati modificati."));

    sim().SetBehaviour(SimThermostat::Behaviour::Normal);
    QVERIFY(clickAndFinish(View(form()).btn_sendTemp));
    // The write sends the listed week, which has nothing for Monday or Tuesday, so the simulator's
    // own points there are replaced by empty days.
    QVERIFY(sim().programs.days[0].empty()); // the thermostat's Monday and Tuesday were not listed
    QVERIFY(sim().programs.days[1].empty());
    QCOMPARE(pointsOf(sim().programs.days[2]), (Points{{4000, 180}}));
}

void TestTransferE2e::oddLengthRepliesKeepTheWholePoints()
{
    ProgramPointList week, jolly;
    // 9030 = 6 × 1440 + 390 is Sunday 06:30, which the listing below shows.
    Fill(week, {{390, 205}, {9030, 170}});
    Fill(jolly, {{0, 180}});
    sim().programs.SetWeek(week);
    sim().programs.SetJolly(jolly);
    // Stray bytes give the replies an odd length. The read must still decode every whole point.
    sim().programs.strayReplyBytes = SimPrograms::OddReplyBytes;

    QVERIFY(clickAndFinish(View(form()).updBtn_tab2));
    QCOMPARE(sim().Received(), ReadRequests);
    QCOMPARE(Lines(View(form()).proglistbox),
             (QStringList{"Lunedì 06:30 Temperatura 20,5 °C", "Domenica 06:30 Temperatura 17,0 °C"}));
    QCOMPARE(WeekPoints(View(form())), (Points{{390, 205}, {9030, 170}}));
    QCOMPARE(JollyPoints(View(form())), (Points{{0, 180}}));
}

void TestTransferE2e::overfullDayAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("OK: the first 24 written") << true;
    QTest::newRow("Cancel: nothing written") << false;
}

void TestTransferE2e::overfullDayAsksFirst()
{
    QFETCH(bool, answer);
    // Thirty points fall on one day, six more than the 24 the question below names.
    View(form()).active->SetPrograms(ProgramPointsOf(manyOnMonday(30)), {});
    // The recorder gives this answer to the question box in place of a user.
    fixture->recorder.answer = answer;

    // A plain click rather than clickAndFinish: the question must already be recorded when the
    // click returns.
    QTest::mouseClick(View(form()).btn_sendTemp, Qt::LeftButton);
    QCOMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Question);
    QCOMPARE(fixture->recorder.messages[0].title, "Attenzione");
    QCOMPARE(fixture->recorder.messages[0].text, "Il termostato conserva al massimo 24 punti per giorno. Per Lunedì "
                                                 "saranno inviati solo i primi 24.\nInviare comunque?");
    if (!answer) {
        // Nothing was queued or opened, so nothing can reach the thermostat.
        QVERIFY(fixture->IsIdle());
        QCOMPARE(sim().ConnectionCount(), 0);
        return;
    }
    QVERIFY(transferEnded());
    QCOMPARE(codesOf(sim().Received()), WriteCodes);
    QVERIFY(sim().Received().first().startsWith("*MK04C8*"));
    // The simulator keeps only the first 24 points, up to 690 minutes, while the editor still
    // lists all 30.
    QCOMPARE(pointsOf(sim().programs.days[0]), manyOnMonday(24));
    QCOMPARE(WeekPoints(View(form())), manyOnMonday(30)); // the editor keeps every point
}

void TestTransferE2e::writeGoesToTheThermostatMadeActive()
{
    // A second simulator, to show that the write follows the active address rather than where the
    // client last connected.
    SimThermostat other;
    QVERIFY(other.Listen(OtherSimAddress));
    QVERIFY(clickAndFinish(View(form()).updBtn_tab2)); // the client is left pointing at the first one
    add(Saturday, 9, 0, 19, 0);

    View(form()).active->SetAddress(OtherSimAddress); // what checking the other row of the sensor list does
    QVERIFY(clickAndFinish(View(form()).btn_sendTemp));

    QCOMPARE(sim().Received(), ReadRequests);
    QCOMPARE(codesOf(other.Received()), WriteCodes);
    // 5 × 1440 + 9 × 60 = 7740 is Saturday 09:00; 190 is 19.0 degrees.
    QCOMPARE(pointsOf(other.programs.days[5]), (Points{{5 * 1440 + 9 * 60, 190}}));
}

void TestTransferE2e::writeSendsWhatWasConfirmed_data()
{
    QTest::addColumn<Points>("loaded");
    // 70000 is more than two bytes can hold (at most 65535).
    QTest::newRow("a point beyond the two-byte fields") << Points{{390, 70000}};
    QTest::newRow("a day of 30 points") << manyOnMonday(30);
    // 1440 + 60 is Tuesday 01:00.
    QTest::newRow("another week") << Points{{1440 + 60, 150}};
}

// "Invia" sends the programs it checked and asked about: while a connect retry waits the tab is
// free, and a week loaded meanwhile changes nothing that goes out, nor leaves a message out.
void TestTransferE2e::writeSendsWhatWasConfirmed()
{
    QFETCH(Points, loaded);
    add(Monday, 6, 30, 20, 5);
    // Refused connections leave the link waiting to retry, which opens a window in which the
    // editor can change.
    sim().SetBehaviour(SimThermostat::Behaviour::Refuse);
    QTest::mouseClick(View(form()).btn_sendTemp, Qt::LeftButton);
    QVERIFY(E2eFixture::WaitFor(
        [&] { return View(form()).link->CurrentState() == ThermostatLink::State::WaitingToRetry; }, 3000));

    // Every row loads its points during that window. The frames checked below are the same for all
    // rows: the one Monday point added before the click.
    View(form()).active->SetPrograms(ProgramPointsOf(loaded), {}); // a new week listed, as "Importa" loads one
    sim().SetBehaviour(SimThermostat::Behaviour::Normal);
    QVERIFY(transferEnded());

    QCOMPARE(sim().Received(),
             (QStringList{"*MK0410*8601CD00FFFFFFFF#", "*MK0508*FFFFFFFF#", "*MK0608*FFFFFFFF#", "*MK0708*FFFFFFFF#",
                          "*MK0808*FFFFFFFF#", "*MK0908*FFFFFFFF#", "*MK0A08*FFFFFFFF#", "*MK0B08*FFFFFFFF#"}));
    // Even the rows that could not be sent as they stand raise no question or error, because their
    // points never go out.
    QVERIFY(fixture->recorder.messages.isEmpty());
}

QTEST_MAIN(TestTransferE2e)
#include "tst_transfer_e2e.moc"
