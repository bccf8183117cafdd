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

    // The thermostat to register, by its MAC text, and the web service's base address.
    void SetTarget(const QString &macText, const QUrl &service);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Register();
    void RegistrationAnswered(const QByteArray &body);
    void RegistrationFailed(WebClient::Failure kind, const QString &message);

    WebClient *http = nullptr;
    QString mac;
    QUrl serviceAddress;

    QLabel *userNameCaption = nullptr;
    QLineEdit *userNameEdit = nullptr;
    QLabel *passwordCaption = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
