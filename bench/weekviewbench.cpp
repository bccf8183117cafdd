// The program editor's figures: the week view repainting and the listing refreshing a weekly
// program of 10,080 points (one a minute), in the real window, offscreen.
#include "bench/weekviewbench.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "bench/median.h"
#include "common/weekminute.h"
#include "programs/weekview.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"

namespace {
constexpr int Repaints = 50;
constexpr int Refreshes = 10;

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures figuresOf(const std::vector<double> &ms) { return {Median(ms), *std::max_element(ms.begin(), ms.end())}; }

// Temperatures that change every minute, so that no two neighbouring bands merge.
int temperatureAt(int minute) { return 150 + (minute * 7) % 100; }

void fillOnePointAMinute(MainWindow &form)
{
    std::vector<ProgramPoint> week;
    for (int minute = 0; minute < MinutesPerWeek; ++minute)
        week.push_back({minute, temperatureAt(minute)});
    View(form).active->SetPrograms(week, {});
}

// Sets the editor's choices to one weekly point (temperature in tenths of a degree, 5.0 up).
void choosePoint(const WindowView &view, int weekMinute, int temperature)
{
    view.cb_day_tab2->setCurrentIndex(weekMinute / MinutesPerDay);
    view.cb_hour->setCurrentIndex(weekMinute % MinutesPerDay / 60);
    view.cb_min->setCurrentIndex(weekMinute % 60);
    view.cb_temp_degree->setCurrentIndex(temperature / 10 - 5);
    view.cb_temp_dec_degree->setCurrentIndex(temperature % 10);
}

// One refresh as after an edit: one point changed with "Aggiungi", then the listing and the
// open week view rebuilt and the change recorded for undo.
std::vector<double> timeRefreshes(MainWindow &form)
{
    std::vector<double> ms;
    for (int i = 0; i < Refreshes; ++i) {
        choosePoint(View(form), i * 997 % MinutesPerWeek, 405 - i);
        QElapsedTimer clock;
        clock.start();
        View(form).btn_addTemp->click();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

std::vector<double> timeRepaints(QWidget &chart)
{
    std::vector<double> ms;
    for (int i = 0; i < Repaints; ++i) {
        QElapsedTimer clock;
        clock.start();
        chart.repaint();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}
} // namespace

bool BenchWeekView(MainWindow &form)
{
    QTextStream out(stdout);
    View(form).rb_week->setChecked(true);
    fillOnePointAMinute(form);
    View(form).btn_weekView->click();
    auto *view = form.findChild<WeekView *>("WeekView");
    if (!view)
        return false;
    view->resize(900, 480);
    // Painting reaches the screen only once the window is exposed.
    if (!E2eFixture::WaitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }, 5000))
        return false;
    QWidget &chart = *view->Chart();

    const Figures refresh = figuresOf(timeRefreshes(form));
    const Figures repaint = figuresOf(timeRepaints(chart));
    out << Qt::fixed << qSetRealNumberPrecision(3);
    out << "listing refresh, " << View(form).proglistbox->count() << " points, week view open: " << refresh.median
        << " ms median, " << refresh.worst << " ms worst of " << Refreshes << " (target under 100 ms)" << Qt::endl;
    out << "week view repaint, " << view->Chart()->Bands().bands.size() << " bands at " << chart.width() << " x "
        << chart.height() << ": " << repaint.median << " ms median, " << repaint.worst << " ms worst of " << Repaints
        << " (target under 16 ms)" << Qt::endl;
    view->close();
    return true;
}
