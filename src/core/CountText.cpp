/*
 * Only exactly one takes the singular, so 0 and -1 both take the plural.
 */
#include "core/CountText.h"

QString CountText::of(qsizetype count, const QString& singular, const QString& plural)
{
    return QString::number(count) + u' ' + noun(count, singular, plural);
}

QString CountText::noun(qsizetype count, const QString& singular, const QString& plural)
{
    return count == 1 ? singular : plural;
}
