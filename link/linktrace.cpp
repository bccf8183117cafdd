/*
 * Defines the link's logging category, which shows only warnings by default, and the masking of
 * pass phrases in traced text.
 */
#include "link/linktrace.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcLink, "tepidora.link", QtWarningMsg)

namespace LinkTrace {

void TurnOn() { QLoggingCategory::setFilterRules(QStringLiteral("tepidora.link.debug=true")); }

QString Masked(const QString &text)
{
    static const QRegularExpression secret(QStringLiteral("(set wlan phrase |Passphrase=).*"));
    return QString(text).replace(secret, QStringLiteral("\\1***"));
}

} // namespace LinkTrace
