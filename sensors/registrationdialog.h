#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>

#include "web/webclient.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Registra sensore": user name and password for the web registration, centred on the screen.
// OK (Enter) sends the registration request and does not close the dialog by itself: the
// service's answer decides. While the request is out the dialog stays up with OK disabled;
// "Annulla" (Esc) closes it at any time and abandons the request. The edits keep their text
// between openings.
class RegistrationDialog : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationDialog(QWidget *parent = nullptr);

    QLabel *StaticText1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QString MacAddress;
    QUrl ServiceAddress; // the web service's base address

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    void RegistrationAnswered(const QByteArray &body);
    void RegistrationFailed(WebClient::Failure kind, const QString &message);

    WebClient *http = nullptr;
};
