#include "app/RegisterSensorUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/windowlook.h"

TRegSensor *RegSensor = nullptr;

namespace {
QLineEdit *addField(QWidget *dialog, QLabel *&label, const char *labelName, const QString &caption,
                    const char *editName, int top)
{
    label = new QLabel(caption, dialog);
    label->setObjectName(labelName);
    label->move(56, top);
    label->adjustSize();
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(editName);
    edit->setGeometry(56, top + 24, 225, 21);
    label->setBuddy(edit);
    return edit;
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

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(80, 160, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton("Annulla", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(184, 160, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TRegSensor::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
