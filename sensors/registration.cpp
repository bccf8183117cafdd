#include "app/main.h"

#include <QDir>
#include <QTreeWidget>
#include <variant>

#include "sensors/RegisterSensorUnit.h"
#include "ui/messages.h"
#include "common/settingsrules.h"
#include "web/webclient.h"
#include "web/webrequests.h"

// Registering the active thermostat with the web service, and uploading its advanced settings
// there. Both start with the thermostat's MAC text (sensors/macreply.cpp).

namespace {
QString settingsFilePath() { return QDir::toNativeSeparators(QDir(startupDir).filePath(SettingsFile::FileName)); }
} // namespace

// Only the active thermostat is registered: the selected row must be the checked one. The MAC
// request goes to the active thermostat, wherever the previous request went.
void TForm1::RegisterSensor()
{
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    if (selected.size() != 1 || selected.first()->checkState(0) != Qt::Checked)
        return;
    if (!WebServiceAddress())
        return;
    RegisterOnMacReply(link->Queue(
        {{Task::MacRequest}},
        QStringLiteral("La registrazione non è stata avviata: l'indirizzo MAC del termostato non è stato letto.")));
    OpenActiveConnection();
}

std::optional<QUrl> TForm1::WebServiceAddress()
{
    const std::variant<QUrl, Web::AddressProblem> address = Web::ServiceAddress(webAddress);
    if (const QUrl *url = std::get_if<QUrl>(&address))
        return *url;
    Messages::Information(Web::AddressProblemMessage(std::get<Web::AddressProblem>(address), settingsFilePath()), this);
    return std::nullopt;
}

void TForm1::OpenRegistrationDialog(const QString &mac)
{
    const std::optional<QUrl> address = WebServiceAddress();
    if (!address)
        return;
    RegSensor->MacAddress = mac;
    RegSensor->ServiceAddress = *address;
    Messages::Exec(*RegSensor);
}

// The upload is made once: a failure is reported, not repeated.
void TForm1::UploadAdvanced(const QString &mac, int sensitivity, int correction)
{
    const std::optional<QUrl> address = WebServiceAddress();
    if (!address)
        return;
    if (!webUpload) {
        webUpload = new WebClient(this);
        connect(webUpload, &WebClient::Failed, this, [this](WebClient::Failure kind, const QString &message) {
            Messages::Information(WebClient::FailureText(kind, message), this);
        });
    }
    webUpload->Get(Web::UploadUrl(*address, {mac, sensitivity, correction}));
}
