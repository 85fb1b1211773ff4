/*
 * Reads decimal numbers and latitude,longitude pairs the same way whatever the locale. A
 * hand-written syntax check lets through only plain ASCII decimal forms, and std::from_chars then
 * converts them. parsePair applies this to both halves of a comma split, then checks the range.
 */
#include "geo/CoordinateText.h"

#include <QList>

#include <charconv>
#include <string>

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Index just past a run of digits starting at pos.
qsizetype skipDigits(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isAsciiDigit(text[pos].unicode()))
        ++pos;
    return pos;
}

bool isSign(QStringView text, qsizetype pos)
{
    return pos < text.size() && (text[pos] == u'+' || text[pos] == u'-');
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], nothing else.
bool hasDecimalSyntax(QStringView text)
{
    qsizetype pos = isSign(text, 0) ? 1 : 0;
    const qsizetype integerEnd = skipDigits(text, pos);
    qsizetype mantissaDigits = integerEnd - pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, pos + 1);
        mantissaDigits += fractionEnd - (pos + 1);
        pos = fractionEnd;
    }
    // A lone sign or dot has no mantissa digits, so "+." fails, while ".5" and "5." each count one
    // digit and pass.
    if (mantissaDigits == 0)
        return false;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (isSign(text, pos))
            ++pos;
        const qsizetype exponentEnd = skipDigits(text, pos);
        // An exponent marker needs at least one digit after its optional sign, so "1e" and "1e+"
        // fail.
        if (exponentEnd == pos)
            return false;
        pos = exponentEnd;
    }
    return pos == text.size();
}

}  // namespace

std::optional<double> CoordinateText::parseNumber(QStringView text)
{
    if (!hasDecimalSyntax(text))
        return std::nullopt;

    // The syntax check leaves only ASCII, which from_chars reads without
    // consulting any locale; it does not take a leading '+'.
    std::string ascii = text.toLatin1().toStdString();
    const char* first = ascii.data();
    // The syntax check has already required at least one digit, so the string is not empty and
    // first can be read.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    // For "1e999" from_chars reports result_out_of_range, so the text gives nothing rather than
    // infinity.
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::optional<GeoPoint> CoordinateText::parsePair(QStringView text)
{
    // "1,2,3" splits into three parts and an empty text into one, so both fail here.
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = parseNumber(parts[0].trimmed());
    const std::optional<double> longitude = parseNumber(parts[1].trimmed());
    if (!latitude || !longitude)
        return std::nullopt;
    const GeoPoint point{*latitude, *longitude};
    // Numbers that parse but lie off the Earth, such as "91,0", are refused here.
    if (!point.isInRange())
        return std::nullopt;
    return point;
}
