#include "ui/windowlook.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal DesignPoints = 8;
constexpr qreal DesignDotsPerInch = 96;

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

// A font given in pixels has its size in points on this screen.
qreal pointsOf(const QFont &font) { return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF(); }

qreal screenDotsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : DesignDotsPerInch;
}
} // namespace

// One concrete family rather than a list: style sheets hand on only a font's first family.
QFont WindowFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    if (!windowFamily().isEmpty())
        font.setFamily(windowFamily());
    font.setPointSizeF(std::max(DesignPoints, pointsOf(QGuiApplication::font())));
    return font;
}

qreal DesignScale(const QWidget *widget)
{
    return std::max(1.0, pointsOf(widget->font()) / DesignPoints * screenDotsPerInch() / DesignDotsPerInch);
}

int Scaled(int design, qreal scale) { return int(std::lround(design * scale)); }

QRect Scaled(const QRect &design, qreal scale)
{
    if (scale == 1.0)
        return design;
    const QPoint topLeft(Scaled(design.x(), scale), Scaled(design.y(), scale));
    const QPoint end(Scaled(design.x() + design.width(), scale), Scaled(design.y() + design.height(), scale));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QSize Scaled(const QSize &design, qreal scale) { return Scaled(QRect(QPoint(0, 0), design), scale).size(); }

void GrowToCaption(QWidget *control)
{
    const QSize asked = control->sizeHint();
    const int textHeight = control->fontMetrics().height();
    QSize size = control->size();
    if (asked.width() > size.width())
        size.setWidth(asked.width());
    if (textHeight > size.height())
        size.setHeight(std::max(asked.height(), textHeight));
    control->resize(size);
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
