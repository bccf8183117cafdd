#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Decimal numbers as the user sees them: with the decimal separator of the user's locale.

// A value in tenths shown with one decimal, as "%3.1f" of tenths / 10 would print it
// ("21,5" under Italian settings). Exact: no floating-point rounding is involved.
QString FormatTenths(int tenths, const QLocale &locale = QLocale());

// A decimal text typed by the user, in tenths ("20,5" gives 205). Group separators, exponents
// ("1e1") and a second decimal ("20,25": the tenths would round it) are refused. Empty when the
// text is not such a number or the result does not fit an int.
std::optional<int> ParseTenths(const QString &text, const QLocale &locale = QLocale());

// A whole decimal number typed by the user; empty when the text is not one.
std::optional<int> ParseWholeNumber(const QString &text);
