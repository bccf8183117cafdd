/*
 * Holds the global wait-form pointer and names the dialog's object.
 */
#include "app/waitUnit.h"

Twaitform *waitform = nullptr;

Twaitform::Twaitform(QWidget *parent) : QDialog(parent) { setObjectName("waitform"); }
