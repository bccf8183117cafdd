/*
 * Builds the fixed-size "Registra sensore" dialog in code: a captioned user-name edit, a masked
 * password edit and two buttons, centred on the screen each time it is shown. Only "Annulla" is
 * connected here, to reject; OK is the default button but closes nothing by itself.
 */
#include "app/RegisterSensorUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/formcontrols.h"
#include "app/windowlook.h"

TRegSensor *RegSensor = nullptr;

namespace {
// A caption with its edit below it.
QLineEdit *addField(QWidget *dialog, QLabel *&label, const char *labelName, const QString &caption,
                    const char *editName, int top)
{
    // Passes the caption point (56, top) and an edit rectangle 24 pixels lower, so top 72 puts the
    // password edit at y 96.
    return AddCaptioned<QLineEdit>(dialog, label, labelName, caption, {56, top}, editName, {56, top + 24, 225, 21});
}
} // namespace

TRegSensor::TRegSensor(QWidget *parent) : QDialog(parent)
{
    setObjectName("RegSensor");
    setWindowTitle("Registra sensore");
    setFont(WindowFont());
    setFixedSize(338, 217);

    Edit1 = addField(this, StaticText1, "StaticText1", "Nome Utente", "Edit1", 8);
    Edit2 = addField(this, StaticText2, "StaticText2", "Password", "Edit2", 72);
    Edit2->setEchoMode(QLineEdit::Password);

    Button1 = AddControl<QPushButton>(this, "Button1", "OK", {80, 160, 75, 25});
    Button1->setDefault(true);
    Button2 = AddControl<QPushButton>(this, "Button2", "Annulla", {184, 160, 75, 25});
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TRegSensor::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
