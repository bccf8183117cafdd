/*
 * Names the dialog's object and declares its global pointer, null until assigned.
 */
#include "app/myDialogUnit.h"

TmyDialogForm *myDialogForm = nullptr;

TmyDialogForm::TmyDialogForm(QWidget *parent) : QDialog(parent) { setObjectName("myDialogForm"); }
void TmyDialogForm::ShowMessage(const QString &, const QString &) {}
