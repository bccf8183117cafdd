#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Registra sensore": user name and password for the web registration.
class TRegSensor : public QDialog {
    Q_OBJECT
public:
    explicit TRegSensor(QWidget *parent = nullptr);
    QLabel *StaticText1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QString MacAddress;
};

extern TRegSensor *RegSensor;
