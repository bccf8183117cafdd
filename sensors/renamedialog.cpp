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
    setWindowTitle("Modifica nome");
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(337, 126), DesignScale(this)));

    StaticText1 = AddControl<QLabel>(this, "StaticText1", "Digita nome sensore", {8, 8, 305, 17});
    Edit1 = AddControl<QLineEdit>(this, "Edit1", {8, 31, 305, 21});
    Edit1->setMaxLength(Sensors::MaxNameChars); // all the name write can carry
    StaticText1->setBuddy(Edit1);

    Button1 = AddControl<QPushButton>(this, "Button1", "OK", {157, 84, 75, 25});
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Button2 = AddControl<QPushButton>(this, "Button2", "Annulla", {238, 84, 75, 25});
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::SetName(const QString &name) { Edit1->setText(name); }

QString RenameDialog::Name() const { return Edit1->text(); }

void RenameDialog::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    Edit1->setFocus();
    Edit1->selectAll();
}
