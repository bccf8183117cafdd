#pragma once

// The Settings tab's messages: checking what the user typed, building the settings,
// advanced-settings and clock messages' data bytes, and reading the advanced-settings reply.
// Plain functions, no window, so they are tested and fuzzed on their own.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "common/thermostatvalues.h"
#include "link/packets.h"

// The fields checked before sending, in the order they are checked: the four typed ones, then
// the choices the settings message (mode) and the advanced message (sensitivity) need made.
enum class SettingsField { ManualTemperature, HolidayDays, Delta, Correction, Mode, Sensitivity };

// The message shown when a field's text is not a number or is outside its range, or when a
// choice is not made.
QString InvalidFieldMessage(SettingsField field);

// One typed field's value on the wire, read from its text as the Settings tab reads it (decimal fields
// with the locale's decimal separator only); empty when it is not a number or out of range.
std::optional<int> CheckField(SettingsField field, const QString &text, const QLocale &locale = QLocale());

// The lowest and highest value a typed field accepts, as the user types it: in degrees for the
// decimal fields.
struct TypedRange {
    double min;
    double max;
};
TypedRange FieldRange(SettingsField field);

// What the Settings tab holds, as typed and chosen.
struct SettingsInput {
    QString manualTemperature;   // degrees, one decimal
    QString holidayDays;         // whole number
    QString delta;               // tenths of a degree, whole number
    QString correction;          // degrees, one decimal, may be negative
    std::optional<int> mode = 0; // 0 Manuale, 1 Auto, 2 Jolly, 3 Vacanza; empty: no button checked
    bool winter = false;
    bool webConnection = false;
    std::optional<int> sensitivity = 0; // 0 alta, 1 media, 2 bassa; empty: no button checked
    // The mode and sensitivity the thermostat last reported, as it sent them: they go back when no
    // button is checked (a value the tab has no button for). Empty: nothing reported yet.
    std::optional<int> reportedMode = std::nullopt;
    std::optional<int> reportedSensitivity = std::nullopt;
};

// The settings message's values (code 0x17), checked. The season and the web connection are
// the bytes sent: what the tab chooses is 0 or 1, what the thermostat reported goes back as it is.
struct SettingsValues {
    int manualTemperature = 0; // tenths of a degree, 50 to 400
    int mode = 0;
    int season = 0;        // 0 summer, any other value winter
    int holidayDays = 0;   // 0 to 254
    int webConnection = 0; // 0 off, any other value on
    int delta = 0;         // tenths of a degree, 0 to 9
};

// The checked values of a message, or the first field that failed its check.
template <typename Values>
using Checked = std::variant<Values, SettingsField>;

// The settings message checks the manual temperature, the holiday days, the delta and the mode,
// in this order; the advanced-settings message checks the correction and the sensitivity. A
// choice not made is the reported one; only with none reported either is it refused.
// Decimal fields are read with the locale's decimal separator only.
Checked<SettingsValues> CheckSettings(const SettingsInput &input, const QLocale &locale = QLocale());
Checked<AdvancedValues> CheckAdvanced(const SettingsInput &input, const QLocale &locale = QLocale());

// The sensitivity the advanced message sends: the button checked, else the one reported; empty
// when neither is there.
std::optional<int> SensitivityToSend(const SettingsInput &input);

// The send button's check: the settings message's fields, then the advanced message's. Empty
// when all pass.
std::optional<SettingsField> FirstInvalidField(const SettingsInput &input, const QLocale &locale = QLocale());

// The data bytes of the three messages the send button's batch writes.
std::vector<std::uint8_t> SettingsData(const SettingsValues &values);
std::vector<std::uint8_t> AdvancedData(const AdvancedValues &values);
// The local date and time as the thermostat's clock takes it: year mod 1000, month, day,
// day of the week (1 Monday ... 7 Sunday), hour, minute. Seconds are not sent.
std::vector<std::uint8_t> ClockData(const QDateTime &localTime);

// The settings message (code 0x17) and the advanced-settings message (0x1C) of what the user
// typed, or the first field that fails its check (CheckSettings, CheckAdvanced).
Checked<QString> SettingsFrame(const SettingsInput &input, const QLocale &locale = QLocale());
Checked<QString> AdvancedFrame(const SettingsInput &input, const QLocale &locale = QLocale());
// The same messages of values already checked, or sent back as the thermostat reported them.
QString SettingsFrame(const SettingsValues &values);
QString AdvancedFrame(const AdvancedValues &values);
// The clock message (0x03) setting the thermostat's clock to localTime.
QString ClockFrame(const QDateTime &localTime);

// What an advanced-settings reply (code 0x1B) asks the Settings tab to show.
struct AdvancedReport {
    QString correction;             // Editcorrection_tab3, one decimal
    std::optional<int> sensitivity; // 0..2: RadioButton7..9; empty: none checked
};

// The number of data bytes a complete advanced-settings reply carries.
constexpr int AdvancedReplyBytes = 2;

// Decodes an advanced-settings reply. A shorter reply is incomplete and gives nothing, so the
// tab keeps the values it shows instead of zeros that a later send would write back.
std::optional<AdvancedReport> DecodeAdvancedReply(const Packet &pkt, const QLocale &locale = QLocale());
// The reply's numbers: the correction in tenths (signed), the sensitivity as sent (a value above
// 2 checks no sensitivity). Nothing for an incomplete reply.
std::optional<AdvancedValues> DecodeAdvancedValues(const Packet &pkt);
// What the Settings tab shows for these numbers.
AdvancedReport AdvancedReportOf(const AdvancedValues &values, const QLocale &locale = QLocale());
