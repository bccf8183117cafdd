/*
 * Builds the fixed-size "Modifica nome" dialog: a caption with its line edit, and OK and Annulla
 * buttons connected to accept and reject. Each time it is shown it is centred on the screen, and
 * the edit takes focus with its text selected, so typing replaces the current name.
 */
#include "app/SensorNameUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/windowlook.h"

TSensorName *SensorName = nullptr;

TSensorName::TSensorName(QWidget *parent) : QDialog(parent)
{
    setObjectName("SensorName");
    setWindowTitle("Modifica nome");
    setFont(WindowFont());
    setFixedSize(337, 126);

    StaticText1 = new QLabel("Digita nome sensore", this);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setGeometry(8, 8, 305, 17);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(8, 31, 305, 21);
    StaticText1->setBuddy(Edit1);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(157, 84, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Button2 = new QPushButton("Annulla", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(238, 84, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSensorName::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // Runs after the base handler on every show, not only the first, so each opening starts with
    // the whole text selected.
    Edit1->setFocus();
    Edit1->selectAll();
}
