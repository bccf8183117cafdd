#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Registra sensore": user name and password for the web registration, centred on the screen.
// OK (Enter) does not close the dialog by itself: the registration decides; "Annulla" (Esc)
// cancels. The edits keep their text between openings.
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

protected:
    void showEvent(QShowEvent *event) override;
};

extern TRegSensor *RegSensor;
