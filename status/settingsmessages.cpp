/*
 * Checks the Settings tab's text fields against fixed ranges and builds the payloads and frames
 * for the settings, advanced and clock messages, and decodes the advanced reply. CheckSettings and
 * CheckAdvanced return either the values, in wire units, or the first field that failed; the frame
 * builders pass that field on unchanged. Decimal fields are held in tenths throughout.
 */
#include "status/settingsmessages.h"

#include <QCoreApplication>
#include <array>

#include "common/decimal.h"
#include "link/frames.h"
#include "link/messagecodes.h"

namespace {

// How a field is read and the range its value on the wire must lie in.
struct FieldRule {
    bool decimal; // degrees with one decimal, sent in tenths; otherwise a whole number
    // Inclusive bounds in wire units: the temperature's 50 to 400 tenths are 5.0 to 40.0 degrees.
    int min;
    int max;
    // Marked for extraction only; InvalidFieldMessage translates it when shown.
    const char *message; // untranslated
};

// One rule per field, in the order of SettingsField.
const FieldRule &ruleFor(SettingsField field)
{
    static const std::array<FieldRule, 4> rules{{
        {true, 50, 400, QT_TRANSLATE_NOOP("SettingsMessages", "Valore temperatura non valido")},
        {false, 0, 254, QT_TRANSLATE_NOOP("SettingsMessages", "Valore giorni di vacanza non valido")},
        {false, 0, 9, QT_TRANSLATE_NOOP("SettingsMessages", "Valore delta non valido")},
        {true, -90, 90, QT_TRANSLATE_NOOP("SettingsMessages", "Valore correzione non valido")},
    }};
    // at() throws std::out_of_range for an index past the four rules.
    return rules.at(static_cast<std::size_t>(field));
}

// The user's choice wins; the value last read from the thermostat is the fallback, and nothing
// comes only when both are empty.
std::optional<int> chosenOrReported(const std::optional<int> &chosen, const std::optional<int> &reported)
{
    return chosen ? chosen : reported;
}

// Keeps the low eight bits: -5 gives 0xFB, 300 gives 0x2C.
std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The function pointer picks the values overload of SettingsFrame or AdvancedFrame by the Values
// type.
template <typename Values>
Checked<QString> frameOf(const Checked<Values> &checked, QString (*frame)(const Values &))
{
    if (const auto *values = std::get_if<Values>(&checked))
        return frame(*values);
    return std::get<SettingsField>(checked);
}

} // namespace

QString InvalidFieldMessage(SettingsField field)
{
    // Mode and sensitivity are chosen, not typed, so they have no rule and their own messages.
    switch (field) {
    case SettingsField::Mode:
        return QCoreApplication::translate("SettingsMessages", "Modo non scelto");
    case SettingsField::Sensitivity:
        return QCoreApplication::translate("SettingsMessages", "Sensibilità non scelta");
    default:
        return QCoreApplication::translate("SettingsMessages", ruleFor(field).message);
    }
}

TypedRange FieldRange(SettingsField field)
{
    const FieldRule &rule = ruleFor(field);
    const double unit = rule.decimal ? 10.0 : 1.0; // decimal fields go on the wire in tenths
    // Correction gives -9.0 to 9.0; holiday days gives 0 to 254.
    return {rule.min / unit, rule.max / unit};
}

std::optional<int> CheckField(SettingsField field, const QString &text, const QLocale &locale)
{
    const FieldRule &rule = ruleFor(field);
    const std::optional<int> value = rule.decimal ? ParseTenths(text, locale) : ParseWholeNumber(text);
    // Unparsable text is refused like an out-of-range value: 40.1 degrees is 401 tenths and fails.
    if (!value || *value < rule.min || *value > rule.max)
        return std::nullopt;
    return value;
}

Checked<SettingsValues> CheckSettings(const SettingsInput &input, const QLocale &locale)
{
    // Checked in a fixed order and the first failure returned, so a later invalid field is not
    // reported yet; season and web come from booleans and cannot fail.
    const std::optional<int> manualTemperature =
        CheckField(SettingsField::ManualTemperature, input.manualTemperature, locale);
    if (!manualTemperature)
        return SettingsField::ManualTemperature;
    const std::optional<int> holidayDays = CheckField(SettingsField::HolidayDays, input.holidayDays, locale);
    if (!holidayDays)
        return SettingsField::HolidayDays;
    const std::optional<int> delta = CheckField(SettingsField::Delta, input.delta, locale);
    if (!delta)
        return SettingsField::Delta;
    const std::optional<int> mode = chosenOrReported(input.mode, input.reportedMode);
    if (!mode)
        return SettingsField::Mode;
    return SettingsValues{.manualTemperature = *manualTemperature,
                          .mode = *mode,
                          .season = input.winter ? 1 : 0,
                          .holidayDays = *holidayDays,
                          .webConnection = input.webConnection ? 1 : 0,
                          .delta = *delta};
}

Checked<AdvancedValues> CheckAdvanced(const SettingsInput &input, const QLocale &locale)
{
    const std::optional<int> correction = CheckField(SettingsField::Correction, input.correction, locale);
    if (!correction)
        return SettingsField::Correction;
    // Uses the same chosen-or-reported fallback as the mode.
    const std::optional<int> sensitivity = SensitivityToSend(input);
    if (!sensitivity)
        return SettingsField::Sensitivity;
    return AdvancedValues{*correction, *sensitivity};
}

std::optional<int> SensitivityToSend(const SettingsInput &input)
{
    return chosenOrReported(input.sensitivity, input.reportedSensitivity);
}

std::optional<SettingsField> FirstInvalidField(const SettingsInput &input, const QLocale &locale)
{
    // The settings fields are reported before the advanced ones; nothing is returned when all
    // pass.
    const Checked<SettingsValues> settings = CheckSettings(input, locale);
    if (const auto *invalid = std::get_if<SettingsField>(&settings))
        return *invalid;
    const Checked<AdvancedValues> advanced = CheckAdvanced(input, locale);
    if (const auto *invalid = std::get_if<SettingsField>(&advanced))
        return *invalid;
    return std::nullopt;
}

std::vector<std::uint8_t> SettingsData(const SettingsValues &values)
{
    // Seven bytes, the temperature low byte first: 215 tenths gives D7 00.
    return {byte(values.manualTemperature), byte(values.manualTemperature >> 8), byte(values.mode), byte(values.season),
            byte(values.holidayDays),       byte(values.webConnection),          byte(values.delta)};
}

// The correction goes out as a signed byte in two's complement: -5 is FB.
std::vector<std::uint8_t> AdvancedData(const AdvancedValues &values)
{
    return {byte(values.correction), byte(values.sensitivity)};
}

std::vector<std::uint8_t> ClockData(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    // Year mod 1000: a year in the 2000s goes out as its last two digits.
    return {byte(date.year() % 1000), byte(date.month()), byte(date.day()),
            byte(date.dayOfWeek()), // Qt numbers the days 1 Monday ... 7 Sunday, as the thermostat does
            byte(time.hour()),        byte(time.minute())};
}

Checked<QString> SettingsFrame(const SettingsInput &input, const QLocale &locale)
{
    return frameOf(CheckSettings(input, locale), SettingsFrame);
}

Checked<QString> AdvancedFrame(const SettingsInput &input, const QLocale &locale)
{
    return frameOf(CheckAdvanced(input, locale), AdvancedFrame);
}

QString SettingsFrame(const SettingsValues &values)
{
    return Frames::Build(MessageCode::Settings, SettingsData(values));
}

QString AdvancedFrame(const AdvancedValues &values)
{
    return Frames::Build(MessageCode::Advanced, AdvancedData(values));
}

QString ClockFrame(const QDateTime &localTime) { return Frames::Build(MessageCode::Clock, ClockData(localTime)); }

std::optional<AdvancedValues> DecodeAdvancedValues(const Packet &pkt)
{
    // A reply shorter than AdvancedReplyBytes gives nothing; otherwise the first byte is read as
    // signed, so FB is -5.
    if (pkt.len < AdvancedReplyBytes)
        return std::nullopt;
    return AdvancedValues{static_cast<std::int8_t>(pkt.at(0)), pkt.at(1)};
}

AdvancedReport AdvancedReportOf(const AdvancedValues &values, const QLocale &locale)
{
    AdvancedReport report;
    report.correction = FormatTenths(values.correction, locale);
    // A sensitivity outside 0 to 2 leaves the report's sensitivity at its default, while the
    // correction is always formatted.
    if (values.sensitivity >= 0 && values.sensitivity <= 2)
        report.sensitivity = values.sensitivity;
    return report;
}

std::optional<AdvancedReport> DecodeAdvancedReply(const Packet &pkt, const QLocale &locale)
{
    const std::optional<AdvancedValues> values = DecodeAdvancedValues(pkt);
    if (!values)
        return std::nullopt;
    return AdvancedReportOf(*values, locale);
}
