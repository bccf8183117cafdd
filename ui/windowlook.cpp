#include "ui/windowlook.h"

#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

namespace {
// The first of the families installed, looked up once: asking the font configuration for each
// name's aliases costs more than all the rest of the window's start-up.
QString windowFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *candidate : {"Tahoma", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"})
            if (installed.contains(QLatin1StringView(candidate)))
                return QString::fromLatin1(candidate);
        return QString();
    }();
    return family;
}
} // namespace

// One concrete family rather than a list: style sheets hand on only a font's first family.
QFont WindowFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    if (!windowFamily().isEmpty())
        font.setFamily(windowFamily());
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
