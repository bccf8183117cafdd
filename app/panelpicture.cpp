/*
 * Builds the background-picture widget, handing its parent to QWidget unchanged.
 */
#include "app/panelpicture.h"

PanelPicture::PanelPicture(QWidget *parent) : QWidget(parent) {}
