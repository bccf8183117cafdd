#include "app/main.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ui/waitUnit.h"
#include "link/cmdreplyrules.h"

namespace {
void setIfGiven(QLineEdit *edit, const std::optional<QString> &text)
{
    if (text)
        edit->setText(*text);
}
} // namespace

// A line the Wi-Fi module sent in command mode, as the reply rules read it: the fields it fills.
void TForm1::ParseCmdReply(const Module::ReplyEffects &effects)
{
    setIfGiven(EditNetName, effects.netName);
    setIfGiven(EditPassPhrase, effects.passPhrase);
    setIfGiven(EditGateway, effects.gateway);
    if (effects.useDhcp) {
        usedhcp->setChecked(*effects.useDhcp);
        ShowDhcpFields(); // a change from here is not a click, so the rule runs here
    }
    setIfGiven(EditIpaddress, effects.ipAddress);
    setIfGiven(EditDNS, effects.dns);
    if (effects.leaveCommandMode && waitform && waitform->isVisible())
        waitform->accept(); // the work it waited for is done
}
