#pragma once

#include <QLoggingCategory>
#include <QString>

// The link's trace: each connect and close, and each text sent and line received. Off by
// default; on with QT_LOGGING_RULES="tepidora.link.debug=true" or with TurnOn (the programs'
// --verbose option). The module's pass phrase never appears in it.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

namespace LinkTrace {

void TurnOn();

// A text as the trace shows it: the pass phrase, in the command that sets it, its echo or the
// listing that reports it, is replaced by "***".
QString Masked(const QString &text);

} // namespace LinkTrace
