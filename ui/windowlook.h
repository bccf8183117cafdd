#pragma once

class QFont;
class QWidget;

// The font of every window: Tahoma 8 pt, or the nearest sans-serif font where it is missing.
QFont WindowFont();

// Places a top-level window in the middle of its screen's available area, or over another
// window.
void CentreOnScreen(QWidget *window);
void CentreOver(QWidget *window, const QWidget *over);
