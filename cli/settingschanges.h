#pragma once

#include <QLocale>
#include <optional>

#include "cli/invocation.h"
#include "status/settingsmessages.h"
#include "status/statusreport.h"

namespace Cli {

// The first change given that fails the Settings tab's check, in the tab's order (manual
// temperature, holiday days, delta, correction).
std::optional<SettingsField> FirstInvalidChange(const SettingsChanges &changes, const QLocale &locale = QLocale());

// The settings `set` sends: what the thermostat reported, with the changes given in its place,
// as the Settings tab holds them after a read and the user's edits; so they are checked and
// sent as the tab checks and sends them.
SettingsInput MergedSettings(const StatusValues &status, const AdvancedValues &advanced, const SettingsChanges &changes,
                             const QLocale &locale = QLocale());

} // namespace Cli
