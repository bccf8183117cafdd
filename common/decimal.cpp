/*
 * Converts between integer tenths and decimal text in the user's locale, with no floating-point
 * rounding on output. Parsing first refuses texts with an exponent or more than one decimal, then
 * hands the rest to QLocale.
 */
#include "common/decimal.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdlib>

QString FormatTenths(int tenths, const QLocale &locale)
{
    // Widening to long long keeps INT_MIN's magnitude representable, and the sign is added apart
    // so that -5 prints as "-0", the point, then "5", not without its sign.
    const long long value = tenths;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const long long magnitude = std::llabs(value);
    return sign + QString::number(magnitude / 10) + locale.decimalPoint() + QString::number(magnitude % 10);
}

namespace {
// At most one decimal and no exponent: a value the tenths cannot keep is refused, not rounded.
bool fitsTenths(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.contains(locale.exponential(), Qt::CaseInsensitive))
        return false;
    const qsizetype point = trimmed.indexOf(locale.decimalPoint());
    // Counts the characters after the first decimal point: "20.5" has one and passes, "20.25" has
    // two and fails.
    return point < 0 || trimmed.size() - point - 1 <= 1;
}
} // namespace

std::optional<int> ParseTenths(const QString &text, const QLocale &locale)
{
    if (!fitsTenths(text, locale))
        return std::nullopt;
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double tenths = std::nearbyint(value * 10.0); // 20,1 * 10 is not exactly 201
    if (tenths < INT_MIN || tenths > INT_MAX)
        return std::nullopt;
    return static_cast<int>(tenths);
}

std::optional<int> ParseWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}
