#include "common/decimal.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdlib>

QString FormatTenths(int tenths, const QLocale &locale)
{
    const long long value = tenths;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const long long magnitude = std::llabs(value);
    return sign + QString::number(magnitude / 10) + locale.decimalPoint() + QString::number(magnitude % 10);
}

std::optional<int> ParseTenths(const QString &text, const QLocale &locale)
{
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double tenths = std::nearbyint(value * 10.0); // the default rounding mode: halves to even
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
