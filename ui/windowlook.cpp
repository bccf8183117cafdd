#include "ui/windowlook.h"

#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

// One concrete family rather than a list: style sheets hand on only a font's first family.
QFont WindowFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    for (const char *family : {"Tahoma", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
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
