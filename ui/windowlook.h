#pragma once

#include <QRect>

class QFont;
class QWidget;

// The font of every window: the design's Tahoma 8 pt, or the first installed of the families that
// stand in for it, at the desktop's size where that is larger. The desktop's font is the
// application's until the look replaces it with this one, which it then stays.
QFont WindowFont();

// The design's places and sizes were drawn for its 8-point font on a screen of 96 dots per inch;
// in a window font larger on the screen they grow in proportion. The factor for a widget's font,
// never below 1.
qreal DesignScale(const QWidget *widget);
// Each edge moves in proportion, so that controls that touch in the design still touch.
QRect Scaled(const QRect &design, qreal scale);
QSize Scaled(const QSize &design, qreal scale);
int Scaled(int design, qreal scale);

// A control whose caption needs more room than the design gave it grows to the right and
// downwards to the size its style asks for the caption; one that has room keeps its size.
void GrowToCaption(QWidget *control);

// Places a top-level window in the middle of its screen's available area, or over another
// window.
void CentreOnScreen(QWidget *window);
void CentreOver(QWidget *window, const QWidget *over);
