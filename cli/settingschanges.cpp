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

Checked<SettingsToSend> MergedSettings(const StatusValues &status, const AdvancedValues &advanced,
                                       const SettingsChanges &changes, const QLocale &locale)
{
    if (const std::optional<SettingsField> invalid = FirstInvalidChange(changes, locale))
        return *invalid;
    const auto given = [&locale](SettingsField field, const std::optional<QString> &text, int reported) {
        return text ? *CheckField(field, *text, locale) : reported;
    };
    SettingsToSend merged;
    merged.settings.manualTemperature =
        given(SettingsField::ManualTemperature, changes.manualTemperature, status.manualTemperature);
    merged.settings.mode = changes.mode.value_or(status.mode);
    merged.settings.season = changes.winter ? int(*changes.winter) : status.season;
    merged.settings.holidayDays = given(SettingsField::HolidayDays, changes.holidayDays, status.holidayDays);
    merged.settings.webConnection = changes.webConnection ? int(*changes.webConnection) : status.webConnection;
    merged.settings.delta = given(SettingsField::Delta, changes.delta, status.delta);
    merged.advanced.correction = given(SettingsField::Correction, changes.correction, advanced.correction);
    merged.advanced.sensitivity = changes.sensitivity.value_or(advanced.sensitivity);
    return merged;
}

} // namespace Cli
