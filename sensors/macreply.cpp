#include "app/main.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <stdexcept>

#include "app/messages.h"
#include "sensors/webrequests.h"
#include "status/payloadtext.h"
#include "status/settingsmessages.h"

// The MAC reply (code 0x18). With webadvanced set it answers the MAC request of a settings
// send whose web upload the user confirmed (or any MAC request made meanwhile): the advanced
// settings shown on the Settings tab go to the web service. Otherwise it answers a
// registration, and the registration dialog opens.
//
// Nothing modal opens inside this handler: the connection engine holds back every other line
// while a reply handler runs, so a dialog open here would keep the connection open, and its
// watchdog would end and reopen it under the dialog. The dialog, the upload and the messages
// come once the reply has been handled; the connection then ends by itself, behind them.
void TForm1::MacReply(const TpktRecord &pkt)
{
    wait_responce = false;
    const QString mac = PayloadText(pkt);
    if (!webadvanced) {
        QTimer::singleShot(0, this, [this, mac] { OpenRegistrationDialog(mac); });
        return;
    }
    webadvanced = false;
    const std::optional<Web::Upload> upload =
        Web::ReadUpload({Editcorrection_tab3->text(), RadioButton8->isChecked(), RadioButton9->isChecked()});
    if (!upload) {
        QTimer::singleShot(0, this, [this] {
            Messages::Error(InvalidFieldMessage(SettingsField::Correction)
                                + QStringLiteral("\nLe impostazioni avanzate non sono state inviate al sito web."),
                            this);
        });
        throw std::invalid_argument("the correction to upload is not a number"); // ends the connection
    }
    QTimer::singleShot(0, this, [this, mac, upload] { UploadAdvanced(mac, upload->sensitivity, upload->correction); });
}
