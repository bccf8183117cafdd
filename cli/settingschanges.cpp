/*
 * Turns the set command's typed changes into the two settings messages. FirstInvalidChange checks
 * the typed fields in the Settings tab's order. MergedSettings puts the valid changes over the
 * reported values. MessagesWithChanges defers both frames until the read arrives, building the
 * advanced one together with the first so a refusal comes before anything is sent.
 */
#include "cli/settingschanges.h"

#include <memory>
#include <utility>

#include "cli/results.h"

namespace Cli {

std::optional<SettingsField> FirstInvalidChange(const SettingsChanges &changes, const QLocale &locale)
{
    // The pairs refer to the changes' own optionals, and their order decides which invalid field
    // is reported when several are.
    const std::pair<SettingsField, const std::optional<QString> &> given[] = {
        {SettingsField::ManualTemperature, changes.manualTemperature},
        {SettingsField::HolidayDays, changes.holidayDays},
        {SettingsField::Delta, changes.delta},
        {SettingsField::Correction, changes.correction},
    };
    // A field not given is skipped; the first one that fails is returned.
    for (const auto &[field, text] : given)
        if (text && !CheckField(field, *text, locale))
            return field;
    return std::nullopt;
}

Checked<SettingsToSend> MergedSettings(const StatusValues &status, const AdvancedValues &advanced,
                                       const SettingsChanges &changes, const QLocale &locale)
{
    // Everything is checked first, so the CheckField results dereferenced in given below are never
    // empty for the same locale.
    if (const std::optional<SettingsField> invalid = FirstInvalidChange(changes, locale))
        return *invalid;
    const auto given = [&locale](SettingsField field, const std::optional<QString> &text, int reported) {
        return text ? *CheckField(field, *text, locale) : reported;
    };
    SettingsToSend merged;
    merged.settings.manualTemperature =
        given(SettingsField::ManualTemperature, changes.manualTemperature, status.manualTemperature);
    merged.settings.mode = changes.mode.value_or(status.mode);
    // The winter flag becomes the season number: true gives 1, false gives 0.
    merged.settings.season = changes.winter ? int(*changes.winter) : status.season;
    merged.settings.holidayDays = given(SettingsField::HolidayDays, changes.holidayDays, status.holidayDays);
    merged.settings.webConnection = changes.webConnection ? int(*changes.webConnection) : status.webConnection;
    merged.settings.delta = given(SettingsField::Delta, changes.delta, status.delta);
    merged.advanced.correction = given(SettingsField::Correction, changes.correction, advanced.correction);
    // Mode, season, web connection and sensitivity are taken as given, with no text check.
    merged.advanced.sensitivity = changes.sensitivity.value_or(advanced.sensitivity);
    return merged;
}

SettingsMessageSource MessagesWithChanges(const SettingsChanges &changes,
                                          const std::function<void(const ChangesRefused &)> &refuse)
{
    // One string is shared by both builders: the settings builder fills it, and the advanced
    // builder returns it later.
    const auto advancedFrame = std::make_shared<QString>();
    const auto settingsFrame = [changes, refuse, advancedFrame](const SettingsReading &read) -> std::optional<QString> {
        if (!read.Complete()) {
            // An incomplete read refuses with invalidChange false, which the runner turns into
            // Failed rather than Usage.
            refuse({IncompleteReplyText(), false});
            return std::nullopt;
        }
        const Checked<SettingsToSend> merged = MergedSettings(*read.status, *read.advanced, changes);
        if (const auto *invalid = std::get_if<SettingsField>(&merged)) {
            refuse({InvalidFieldMessage(*invalid), true});
            return std::nullopt;
        }
        *advancedFrame = AdvancedFrame(std::get<SettingsToSend>(merged).advanced);
        return SettingsFrame(std::get<SettingsToSend>(merged).settings);
    };
    // The advanced builder ignores its reading and depends on the settings builder having run
    // first.
    return {settingsFrame, [advancedFrame](const SettingsReading &) { return std::optional(*advancedFrame); }};
}

} // namespace Cli
