/*
 * Builds the rename dialog at a fixed, scaled size: a caption over a name edit, OK that accepts
 * and Annulla that rejects. SetName and Name pass the text in and out through the edit alone, so
 * the dialog keeps no copy of it. Each time it shows, it centres itself, then focuses the edit and
 * selects all its text, so typing replaces the name shown.
 */
#include "sensors/renamedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "sensors/namewrite.h"
#include "ui/formcontrols.h"
#include "ui/windowlook.h"

RenameDialog::RenameDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("SensorName");
    setWindowTitle(tr("Modifica nome"));
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(337, 126), DesignScale(this)));

    caption = AddControl<QLabel>(this, "StaticText1", tr("Digita nome sensore"), {8, 8, 305, 17});
    nameEdit = AddControl<QLineEdit>(this, "Edit1", {8, 31, 305, 21});
    // The limit counts UTF-16 units, as the length check in NameWriteFrame does, so a name typed
    // here never fails that check for length.
    nameEdit->setMaxLength(Sensors::MaxNameChars); // all the name write can carry
    caption->setBuddy(nameEdit);

    okButton = AddControl<QPushButton>(this, "Button1", tr("OK"), {157, 84, 75, 25});
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    cancelButton = AddControl<QPushButton>(this, "Button2", tr("Annulla"), {238, 84, 75, 25});
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::SetName(const QString &name) { nameEdit->setText(name); }

QString RenameDialog::Name() const { return nameEdit->text(); }

void RenameDialog::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    nameEdit->setFocus();
    nameEdit->selectAll();
}
