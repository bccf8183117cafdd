#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A plain message dialog: ShowMessage sets its caption and text and shows it modally.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget *parent = nullptr);
    void ShowMessage(const QString &tit, const QString &msg);

    QLabel *StaticText1 = nullptr;
    QPushButton *Button1 = nullptr;
};
