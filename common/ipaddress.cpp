/*
 * Checks that a text is exactly four dot-separated decimal parts, each from 0 to 255 and without a
 * leading zero.
 */
#include "common/ipaddress.h"

#include <QStringList>

namespace {
bool isDecimalByte(const QString &part)
{
    // At most three digits keeps the sum below 1000, so it cannot overflow; "0" alone passes, "01"
    // fails.
    if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0'))
        return false;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= 255;
}
} // namespace

bool IsDottedQuad(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts)
        if (!isDecimalByte(part))
            return false;
    return true;
}
