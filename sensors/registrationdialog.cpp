#include "sensors/registrationdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "ui/formcontrols.h"
#include "ui/messages.h"
#include "ui/windowlook.h"
#include "web/webrequests.h"

namespace {
// A caption with its edit below it.
QLineEdit *addField(QWidget *dialog, QLabel *&label, const char *labelName, const QString &caption,
                    const char *editName, int top)
{
    return AddCaptioned<QLineEdit>(dialog, label, labelName, caption, {56, top}, editName, {56, top + 24, 225, 21});
}
} // namespace

RegistrationDialog::RegistrationDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("RegSensor");
    setWindowTitle(tr("Registra sensore"));
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(338, 217), DesignScale(this)));

    userNameEdit = addField(this, userNameCaption, "StaticText1", tr("Nome Utente"), "Edit1", 8);
    passwordEdit = addField(this, passwordCaption, "StaticText2", tr("Password"), "Edit2", 72);
    passwordEdit->setEchoMode(QLineEdit::Password);

    okButton = AddControl<QPushButton>(this, "Button1", tr("OK"), {80, 160, 75, 25});
    okButton->setDefault(true);
    cancelButton = AddControl<QPushButton>(this, "Button2", tr("Annulla"), {184, 160, 75, 25});
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    http = new WebClient(this);
    connect(okButton, &QPushButton::clicked, this, &RegistrationDialog::Register);
    connect(http, &WebClient::Finished, this, &RegistrationDialog::RegistrationAnswered);
    connect(http, &WebClient::Failed, this, &RegistrationDialog::RegistrationFailed);
}

void RegistrationDialog::SetTarget(const QString &macText, const QUrl &service)
{
    mac = macText;
    serviceAddress = service;
}

// A disabled OK is not clicked by Enter either, so one request is out at most. The focus goes
// back to the password first: left to itself it would move on to "Annulla", which would then
// take the next Enter and cancel the registration.
void RegistrationDialog::Register()
{
    if (focusWidget() == okButton)
        passwordEdit->setFocus(Qt::OtherFocusReason);
    okButton->setEnabled(false);
    http->Get(Web::RegistrationUrl(serviceAddress, {userNameEdit->text(), passwordEdit->text(), mac}));
}

void RegistrationDialog::RegistrationAnswered(const QByteArray &body)
{
    okButton->setEnabled(true);
    const Web::RegistrationAnswer answer = Web::AnswerOf(body);
    Messages::Information(answer.message, this);
    if (answer.closesDialog)
        accept();
}

void RegistrationDialog::RegistrationFailed(WebClient::Failure kind, const QString &message)
{
    okButton->setEnabled(true);
    Messages::Information(WebClient::FailureText(kind, message), this);
}

// However the dialog closes, a request still out is abandoned: its answer would come to a
// dialog no longer there.
void RegistrationDialog::done(int result)
{
    http->Abort();
    okButton->setEnabled(true);
    QDialog::done(result);
}

void RegistrationDialog::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
