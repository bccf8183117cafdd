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
    setWindowTitle("Registra sensore");
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(338, 217), DesignScale(this)));

    Edit1 = addField(this, StaticText1, "StaticText1", "Nome Utente", "Edit1", 8);
    Edit2 = addField(this, StaticText2, "StaticText2", "Password", "Edit2", 72);
    Edit2->setEchoMode(QLineEdit::Password);

    Button1 = AddControl<QPushButton>(this, "Button1", "OK", {80, 160, 75, 25});
    Button1->setDefault(true);
    Button2 = AddControl<QPushButton>(this, "Button2", "Annulla", {184, 160, 75, 25});
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    http = new WebClient(this);
    connect(Button1, &QPushButton::clicked, this, &RegistrationDialog::Button1Click);
    connect(http, &WebClient::Finished, this, &RegistrationDialog::RegistrationAnswered);
    connect(http, &WebClient::Failed, this, &RegistrationDialog::RegistrationFailed);
}

// A disabled OK is not clicked by Enter either, so one request is out at most. The focus goes
// back to the password first: left to itself it would move on to "Annulla", which would then
// take the next Enter and cancel the registration.
void RegistrationDialog::Button1Click()
{
    if (focusWidget() == Button1)
        Edit2->setFocus(Qt::OtherFocusReason);
    Button1->setEnabled(false);
    http->Get(Web::RegistrationUrl(ServiceAddress, {Edit1->text(), Edit2->text(), MacAddress}));
}

void RegistrationDialog::RegistrationAnswered(const QByteArray &body)
{
    Button1->setEnabled(true);
    const Web::RegistrationAnswer answer = Web::AnswerOf(body);
    Messages::Information(answer.message, this);
    if (answer.closesDialog)
        accept();
}

void RegistrationDialog::RegistrationFailed(WebClient::Failure kind, const QString &message)
{
    Button1->setEnabled(true);
    Messages::Information(WebClient::FailureText(kind, message), this);
}

// However the dialog closes, a request still out is abandoned: its answer would come to a
// dialog no longer there.
void RegistrationDialog::done(int result)
{
    http->Abort();
    Button1->setEnabled(true);
    QDialog::done(result);
}

void RegistrationDialog::showEvent(QShowEvent *event)
{
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
