/*
 * A fixed 32 by 32 widget that ignores animation requests and never reports animating.
 */
#include "app/busypicture.h"

BusyPicture::BusyPicture(QWidget *parent) : QWidget(parent) { setFixedSize(32, 32); }
void BusyPicture::SetAnimated(bool) {}
bool BusyPicture::IsAnimated() const { return false; }
