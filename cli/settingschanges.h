#pragma once

#include <QLocale>
#include <functional>
#include <optional>

#include "cli/invocation.h"
#include "status/settingsmessages.h"
#include "status/statusoperations.h"
#include "status/statusreport.h"

namespace Cli {

// The first change given that fails the Settings tab's check, in the tab's order (manual
// temperature, holiday days, delta, correction).
std::optional<SettingsField> FirstInvalidChange(const SettingsChanges &changes, const QLocale &locale = QLocale());

// The two messages `set` sends, built together before the first goes out.
struct SettingsToSend {
    SettingsValues settings;
    AdvancedValues advanced;
};

// What the thermostat reported, with the changes given in its place. A change is read as the
// Settings tab reads its field, and the first that fails its check is returned; what was not
// given goes back exactly as reported, without the checks that are for what the user types.
Checked<SettingsToSend> MergedSettings(const StatusValues &status, const AdvancedValues &advanced,
                                       const SettingsChanges &changes, const QLocale &locale = QLocale());

// Why the messages with the changes were not built; nothing is then sent.
struct ChangesRefused {
    QString message;
    bool invalidChange = false; // a change given failed its check (else the read came incomplete)
};

// The messages of a send that reads first: both built from the values read, with the changes
// given, before the first goes out. When they cannot be, refuse is told why; it must abandon the
// operation.
SettingsMessageSource MessagesWithChanges(const SettingsChanges &changes,
                                          const std::function<void(const ChangesRefused &)> &refuse);

} // namespace Cli
