#include "app/main.h"

#include <QCheckBox>
#include <QLineEdit>

#include "app/waitUnit.h"
#include "link/cmdreplyrules.h"

namespace {
void setIfGiven(QLineEdit *edit, const std::optional<QString> &text)
{
    if (text)
        edit->setText(*text);
}
} // namespace

// A line the Wi-Fi module sent in command mode: its effects, as the reply rules read them.
void TForm1::ParseCmdReply(const QString &line)
{
    const Module::ReplyEffects effects = Module::ReadReply(line, lastModuleCommand);
    if (effects.endWait)
        wait_responce = false;
    setIfGiven(EditNetName, effects.netName);
    setIfGiven(EditPassPhrase, effects.passPhrase);
    setIfGiven(EditGateway, effects.gateway);
    if (effects.useDhcp) {
        usedhcp->setChecked(*effects.useDhcp);
        ShowDhcpFields(); // a change from here is not a click, so the rule runs here
    }
    setIfGiven(EditIpaddress, effects.ipAddress);
    setIfGiven(EditDNS, effects.dns);
    if (effects.leaveCommandMode) {
        cmdMode = false;
        if (waitform && waitform->isVisible())
            waitform->accept(); // the work it waited for is done
    }
}
