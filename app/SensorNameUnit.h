/*
 * Declares the rename dialog; its edit and buttons are public fields, reached through the global
 * SensorName.
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Modifica nome": the rename dialog.
class TSensorName : public QDialog {
    Q_OBJECT
public:
    explicit TSensorName(QWidget *parent = nullptr);
    QLabel *StaticText1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};

extern TSensorName *SensorName;
