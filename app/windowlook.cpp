/*
 * Gives windows one small sans-serif font, and centres a window's whole frame on its screen's free
 * area or over another window.
 */
#include "app/windowlook.h"

#include <QFont>
#include <QScreen>
#include <QWidget>

QFont WindowFont()
{
    QFont font;
    // Families are matched in order, so the first one installed is used.
    font.setFamilies({"Tahoma", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

namespace {
void centreIn(QWidget *window, const QRect &area)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}
} // namespace

void CentreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        centreIn(window, screen->availableGeometry());
}

void CentreOver(QWidget *window, const QWidget *over) { centreIn(window, over->frameGeometry()); }
