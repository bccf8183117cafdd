// Every caption whole and no control over another, in every window and dialog, with the fonts a
// Linux machine has: ctest runs this once with DejaVu Sans alone, as a fresh Debian has it, and
// once with Liberation Sans beside it (a font configuration of their files only; the family the
// window must take is in TEPIDORA_WINDOW_FAMILY), each in Italian and in English (LANGUAGE). Each case sets the desktop's font as a desktop
// does, as the application's font before the program applies its look.

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "tests/app/captioncheck.h"
#include "tests/app/programwindows.h"
#include "ui/translations.h"
#include "ui/windowlook.h"

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFontFollowsLargerDesktopFont_data();
    void windowFontFollowsLargerDesktopFont();
    void everyCaptionWhole_data();
    void everyCaptionWhole();
};

void TestCaptions::initTestCase()
{
    // In the language the program would choose here (LANGUAGE names it in each run).
    Translations::InstallChosen({});
    const QString expected = qEnvironmentVariable("TEPIDORA_WINDOW_FAMILY");
    const QString family = QFontInfo(WindowFont()).family();
    qInfo("the window's font: %s", qPrintable(family));
    if (!expected.isEmpty())
        QVERIFY2(family == expected, qPrintable(QStringLiteral("the window took %1 instead of %2; is %2 installed "
                                                               "(scripts/deps.sh)?")
                                                    .arg(family, expected)));
}

void TestCaptions::windowFontFollowsLargerDesktopFont_data()
{
    QTest::addColumn<QFont>("desktop");
    QTest::addColumn<qreal>("points");
    QFont inPixels(QStringLiteral("Sans Serif"));
    inPixels.setPixelSize(20);
    QTest::newRow("smaller than the design's") << DesktopSansSerif(6) << 8.0;
    QTest::newRow("the design's") << DesktopSansSerif(8) << 8.0;
    QTest::newRow("Qt's own") << DesktopSansSerif(9) << 9.0;
    QTest::newRow("made larger") << DesktopSansSerif(14) << 14.0;
    QTest::newRow("set in pixels") << inPixels << 15.0; // at 96 dots per inch
}

void TestCaptions::windowFontFollowsLargerDesktopFont()
{
    QFETCH(QFont, desktop);
    QFETCH(qreal, points);
    const DesktopFont shown(desktop, DesktopFont::Look::Applied);
    QCOMPARE(WindowFont().pointSizeF(), points);
    const ProgramWindows windows;
    const WindowView &view = View(windows.Main());
    for (const QWidget *control :
         std::initializer_list<const QWidget *>{view.lbl_min, view.FindDevBtnTab4, view.rb_week, view.ListView1})
        QCOMPARE(control->font().pointSizeF(), points);
    // The window grows with its text; at the design's size it keeps the design's.
    QCOMPARE(windows.Main().width() > 567, points > 8);
}

void TestCaptions::everyCaptionWhole_data()
{
    QTest::addColumn<int>("desktopPoints");
    QTest::newRow("8 pt, the design's") << 8;
    QTest::newRow("9 pt, Qt's own") << 9;
    QTest::newRow("11 pt, as GNOME") << 11;
    QTest::newRow("14 pt, made larger to read") << 14;
}

void TestCaptions::everyCaptionWhole()
{
    QFETCH(int, desktopPoints);
    const DesktopFont shown(desktopPoints, DesktopFont::Look::Applied);
    const ProgramWindows windows;
    QStringList found;
    windows.LookAtEach([&found](QWidget &window) {
        found << CaptionCheck::CutCaptions(window) << CaptionCheck::CoveredControls(window);
    });
    QVERIFY2(CaptionCheck::NoFaults(found), "faults listed above");
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
