#include "cli/settingschanges.h"

#include <utility>

namespace Cli {

std::optional<SettingsField> FirstInvalidChange(const SettingsChanges &changes, const QLocale &locale)
{
    const std::pair<SettingsField, const std::optional<QString> &> given[] = {
        {SettingsField::ManualTemperature, changes.manualTemperature},
        {SettingsField::HolidayDays, changes.holidayDays},
        {SettingsField::Delta, changes.delta},
        {SettingsField::Correction, changes.correction},
    };
    for (const auto &[field, text] : given)
        if (text && !CheckField(field, *text, locale))
            return field;
    return std::nullopt;
}

// The tab's fields after a read: with no mode or sensitivity button checked it sends 0.
SettingsInput MergedSettings(const StatusValues &status, const AdvancedValues &advanced, const SettingsChanges &changes,
                             const QLocale &locale)
{
    const StatusReport read = StatusReportOf(status, locale);
    const AdvancedReport readAdvanced = AdvancedReportOf(advanced, locale);
    SettingsInput input;
    input.manualTemperature = changes.manualTemperature.value_or(read.manualTemperature);
    input.holidayDays = changes.holidayDays.value_or(read.holidayDays);
    input.delta = changes.delta.value_or(read.delta);
    input.correction = changes.correction.value_or(readAdvanced.correction);
    input.mode = changes.mode.value_or(read.modeButton.value_or(0));
    input.winter = changes.winter.value_or(read.winter);
    input.webConnection = changes.webConnection.value_or(read.webConnection);
    input.sensitivity = changes.sensitivity.value_or(readAdvanced.sensitivity.value_or(0));
    return input;
}

} // namespace Cli
