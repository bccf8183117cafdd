#include "app/main.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "ui/messages.h"
#include "link/messagecodes.h"
#include "web/webrequests.h"
#include "link/payloadtext.h"
#include "status/settingsmessages.h"

// The MAC reply (code 0x18) is followed up by the request that asked for it: a settings send
// whose web upload the user confirmed uploads the advanced settings, a registration opens the
// registration dialog. A MAC reply to any other request is only an answer.
//
// Nothing modal opens while the reply is handled: the connection engine holds back every other
// line meanwhile, so a dialog open there would keep the connection open, and its watchdog would
// end and reopen it under the dialog. The dialog, the upload and the messages come once the
// reply has been handled; the connection then ends by itself, behind them.

namespace {
bool isMacReply(const TpktRecord &packet) { return packet.code == Code(MessageCode::Mac); }
} // namespace

void TForm1::UploadAdvancedOnMacReply(LinkOperation *send)
{
    connect(send, &LinkOperation::Replied, this, [this](const TpktRecord &packet) {
        if (!isMacReply(packet))
            return;
        const QString mac = PayloadText(packet);
        // The correction and sensitivity as the read-back just before the MAC request left them.
        const std::optional<Web::Upload> upload =
            Web::ReadUpload({Editcorrection_tab3->text(), RadioButton8->isChecked(), RadioButton9->isChecked()});
        QTimer::singleShot(0, this, [this, mac, upload] {
            if (upload)
                UploadAdvanced(mac, upload->sensitivity, upload->correction);
            else
                Messages::Error(InvalidFieldMessage(SettingsField::Correction)
                                    + QStringLiteral("\nLe impostazioni avanzate non sono state inviate al sito web."),
                                this);
        });
    });
}

void TForm1::RegisterOnMacReply(LinkOperation *request)
{
    connect(request, &LinkOperation::Replied, this, [this](const TpktRecord &packet) {
        if (isMacReply(packet))
            QTimer::singleShot(0, this, [this, mac = PayloadText(packet)] { OpenRegistrationDialog(mac); });
    });
}
