#include "orbit/ElementAge.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

QString ElementAge::text(double days)
{
    // Below a tenth of a day either way the sign says nothing; "-0.0" would.
    if (days <= -0.05)
        return u"Elements dated %1 days ahead"_s.arg(-days, 0, 'f', 1);
    QString text = u"Elements %1 days old"_s.arg(std::max(days, 0.0), 0, 'f', 1);
    if (isStale(days))
        text += u" (stale)"_s;
    return text;
}

bool ElementAge::isStale(double days)
{
    return days > staleAfterDays;
}
