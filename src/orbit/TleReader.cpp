/*
 * Parses a two-line element set: both lines lose trailing blanks and are checked for 69 columns,
 * their leading line number and their modulo-10 checksum, then each fixed-column field is read by
 * a reader for its notation (integer, decimal, implied-point fraction, implied-point exponential)
 * and range-checked. Every failure throws a TleError whose kind names the check and whose message
 * names the line, columns and field. The epoch is turned from a two-digit year and a fractional
 * day into unix milliseconds.
 */
#include "orbit/TleReader.h"

#include "orbit/TleError.h"

#include <QDate>

#include <cmath>

namespace {

// The count includes column 69, which holds the checksum digit.
constexpr int lineLength = 69;

// One field: 1-based first and last column as the format's documents count
// them, and the name used in messages.
struct Field {
    int first;
    int last;
    const char* name;
};

std::string where(int lineNumber, const Field& field)
{
    return "line " + std::to_string(lineNumber) + ", columns " + std::to_string(field.first) + "-" +
           std::to_string(field.last) + " (" + field.name + ")";
}

QStringView columns(QStringView line, const Field& field)
{
    // 1-based inclusive columns become a 0-based start and a length: the catalogue field 3-7
    // becomes mid(2, 5).
    return line.mid(field.first - 1, field.last - field.first + 1);
}

// Marked noreturn so the readers can call it where a value would otherwise be needed; the message
// quotes the field untrimmed.
[[noreturn]] void notNumeric(int lineNumber, const Field& field, QStringView text)
{
    throw TleError(TleError::Kind::NotNumeric,
                   "The element set's " + where(lineNumber, field) + " is not a number: \"" +
                       text.toString().toStdString() + "\".");
}

// A whole number, right-aligned; a blank field reads as zero (old element
// sets leave the element set number empty).
int readInteger(QStringView line, int lineNumber, const Field& field)
{
    // Only digits are accepted, so a sign makes the field fail.
    const QStringView text = columns(line, field).trimmed();
    if (text.isEmpty())
        return 0;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            notNumeric(lineNumber, field, columns(line, field));
    return text.toInt();
}

// A decimal number with an optional sign and point ("-.00000084", " 34.2682").
double readDecimal(QStringView line, int lineNumber, const Field& field)
{
    // Accepts a sign only as the first character, at most one point and at least one digit:
    // "-.00000084" passes, while "-." and a blank field fail.
    const QStringView text = columns(line, field).trimmed();
    bool digitSeen = false;
    bool pointSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digitSeen = true;
        else if (c == u'.' && !pointSeen)
            pointSeen = true;
        else if ((c == u'-' || c == u'+') && i == 0)
            continue;
        else
            notNumeric(lineNumber, field, columns(line, field));
    }
    if (!digitSeen)
        notNumeric(lineNumber, field, columns(line, field));
    return text.toDouble();
}

// Digits after an implied leading point ("1859667" is 0.1859667), read as
// the decimal text "0.1859667" so the value is the nearest double.
double readImpliedFraction(QStringView line, int lineNumber, const Field& field)
{
    // Not trimmed, so every column must be a digit and a blank in the field is rejected; with
    // seven digits the value stays below 1.
    const QStringView text = columns(line, field);
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            notNumeric(lineNumber, field, text);
    return QString(QStringLiteral("0.") + text).toDouble();
}

// Mantissa with an implied leading point and a power of ten: " 28098-4" is
// 0.28098e-4, "-13525-3" is -0.13525e-3. A blank field reads as zero.
double readExponential(QStringView line, int lineNumber, const Field& field)
{
    // Example: " 28098-4" trims to "28098-4"; five digits end at index 5, which is size - 2,
    // text[5] is '-' and text[6] is '4', so the value is 0.28098 times 10 to the -4.
    const QStringView raw = columns(line, field);
    const QStringView text = raw.trimmed();
    if (text.isEmpty())
        return 0;
    qsizetype i = 0;
    double sign = 1;
    if (text[0] == u'-' || text[0] == u'+') {
        sign = text[0] == u'-' ? -1 : 1;
        ++i;
    }
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    }
    const qsizetype digits = i - firstDigit;
    // The exponent: a sign and one digit, the last two columns.
    if (digits == 0 || i != text.size() - 2 || (text[i] != u'-' && text[i] != u'+') || text[i + 1] < u'0' ||
        text[i + 1] > u'9')
        notNumeric(lineNumber, field, raw);
    const int exponent = (text[i + 1].unicode() - '0') * (text[i] == u'-' ? -1 : 1);
    const double mantissa = QString(QStringLiteral("0.") + text.mid(firstDigit, digits)).toDouble();
    return sign * mantissa * std::pow(10.0, exponent);
}

QStringView trimmedRight(QStringView line)
{
    // Spaces, tabs, CR and LF are removed, so a line read with any line ending still measures 69
    // columns.
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == u' ' || line[end - 1] == u'\r' || line[end - 1] == u'\n' || line[end - 1] == u'\t'))
        --end;
    return line.left(end);
}

void checkShape(QStringView line, int lineNumber)
{
    if (line.size() != lineLength)
        throw TleError(TleError::Kind::LineLength, "Line " + std::to_string(lineNumber) + " of the element set has " +
                                                       std::to_string(line.size()) + " columns instead of 69.");
    // QChar(u'0' + lineNumber) is '1' or '2', which must be followed by a space.
    if (line[0] != QChar(u'0' + lineNumber) || line[1] != u' ')
        throw TleError(TleError::Kind::LineNumber, "Line " + std::to_string(lineNumber) +
                                                       " of the element set does not start with \"" +
                                                       std::to_string(lineNumber) + " \".");
    const QChar stated = line[lineLength - 1];
    if (stated < u'0' || stated > u'9' || stated.unicode() - '0' != TleReader::checksum(line))
        throw TleError(TleError::Kind::Checksum, "Line " + std::to_string(lineNumber) +
                                                     " of the element set fails its checksum (column 69 says \"" +
                                                     QString(stated).toStdString() + "\", the line adds up to " +
                                                     std::to_string(TleReader::checksum(line)) + ").");
}

void checkRange(bool ok, int lineNumber, const Field& field, const std::string& rule)
{
    // The rule text completes the sentence after the field's name.
    if (!ok)
        throw TleError(TleError::Kind::OutOfRange, "The element set's " + where(lineNumber, field) + " " + rule + ".");
}

// The catalogue number sits in columns 3-7 on both lines; the two are compared after reading.
const Field catalogue1{3, 7, "catalogue number"};
const Field designator{10, 17, "international designator"};
const Field epochYear{19, 20, "epoch year"};
const Field epochDay{21, 32, "epoch day"};
const Field meanMotionDot{34, 43, "first derivative of mean motion"};
const Field meanMotionDDot{45, 52, "second derivative of mean motion"};
const Field bstar{54, 61, "drag term"};
const Field elementSet{65, 68, "element set number"};
const Field catalogue2{3, 7, "catalogue number"};
const Field inclination{9, 16, "inclination"};
const Field rightAscension{18, 25, "right ascension of the node"};
const Field eccentricity{27, 33, "eccentricity"};
const Field argumentOfPerigee{35, 42, "argument of perigee"};
const Field meanAnomaly{44, 51, "mean anomaly"};
const Field meanMotion{53, 63, "mean motion"};
const Field revolution{64, 68, "revolution number"};

} // namespace

int TleReader::checksum(QStringView line)
{
    int sum = 0;
    // Only the first 68 columns count, and no further than the line's end: each digit adds its
    // value, a minus sign adds 1 and every other character nothing, so "1 25544U" adds 21.
    for (qsizetype i = 0; i < std::min<qsizetype>(line.size(), lineLength - 1); ++i) {
        const QChar c = line[i];
        if (c >= u'0' && c <= u'9')
            sum += c.unicode() - '0';
        else if (c == u'-')
            sum += 1;
    }
    return sum % 10;
}

TwoLineElements TleReader::read(QStringView line1, QStringView line2)
{
    // Trimmed before the shape checks so that the length test sees only the 69 columns.
    line1 = trimmedRight(line1);
    line2 = trimmedRight(line2);
    checkShape(line1, 1);
    checkShape(line2, 2);

    TwoLineElements elements;
    elements.catalogueNumber = readInteger(line1, 1, catalogue1);
    if (columns(line1, catalogue1).trimmed().isEmpty())
        notNumeric(1, catalogue1, columns(line1, catalogue1));
    const int second = readInteger(line2, 2, catalogue2);
    if (second != elements.catalogueNumber)
        throw TleError(TleError::Kind::CatalogueMismatch,
                       "The element set's lines are for different satellites (catalogue numbers " +
                           std::to_string(elements.catalogueNumber) + " and " + std::to_string(second) + ").");
    elements.internationalDesignator = columns(line1, designator).trimmed().toString();

    // Two-digit years: 57 to 99 are the twentieth century, the first
    // satellite having flown in 1957.
    const int yy = readInteger(line1, 1, epochYear);
    // Example: 24 becomes 2024 and 98 becomes 1998.
    const int year = yy < 57 ? 2000 + yy : 1900 + yy;
    const double day = readDecimal(line1, 1, epochDay);
    const int daysInYear = QDate::isLeapYear(year) ? 366 : 365;
    // Day 1.0 is midnight on the first of January; in a leap year any day from 1 to just under 367
    // is allowed.
    checkRange(day >= 1 && day < daysInYear + 1, 1, epochDay,
               "must lie between 1 and " + std::to_string(daysInYear + 1));
    // Days from 1970 to the epoch year, negative before 1970: year 2000, day 1.5 gives (10957 +
    // 0.5) × 86400000 ms.
    const double firstOfYear = double(QDate(1970, 1, 1).daysTo(QDate(year, 1, 1)));
    elements.epochUnixMilliseconds = (firstOfYear + (day - 1)) * 86400000.0;

    elements.meanMotionDot = readDecimal(line1, 1, meanMotionDot);
    // Both fields use the implied point and power of ten, and a blank reads as zero.
    elements.meanMotionDDot = readExponential(line1, 1, meanMotionDDot);
    elements.bstar = readExponential(line1, 1, bstar);
    elements.elementSetNumber = readInteger(line1, 1, elementSet);

    elements.inclinationDegrees = readDecimal(line2, 2, inclination);
    // Inclination allows 180 itself; the other angles must lie below 360.
    checkRange(elements.inclinationDegrees >= 0 && elements.inclinationDegrees <= 180, 2, inclination,
               "must lie between 0 and 180 degrees");
    elements.rightAscensionDegrees = readDecimal(line2, 2, rightAscension);
    checkRange(elements.rightAscensionDegrees >= 0 && elements.rightAscensionDegrees < 360, 2, rightAscension,
               "must lie between 0 and 360 degrees");
    elements.eccentricity = readImpliedFraction(line2, 2, eccentricity);
    elements.argumentOfPerigeeDegrees = readDecimal(line2, 2, argumentOfPerigee);
    checkRange(elements.argumentOfPerigeeDegrees >= 0 && elements.argumentOfPerigeeDegrees < 360, 2,
               argumentOfPerigee, "must lie between 0 and 360 degrees");
    elements.meanAnomalyDegrees = readDecimal(line2, 2, meanAnomaly);
    checkRange(elements.meanAnomalyDegrees >= 0 && elements.meanAnomalyDegrees < 360, 2, meanAnomaly,
               "must lie between 0 and 360 degrees");
    elements.meanMotionRevolutionsPerDay = readDecimal(line2, 2, meanMotion);
    // Checked here because the propagator divides by the mean motion when it recovers the
    // semi-major axis.
    checkRange(elements.meanMotionRevolutionsPerDay > 0, 2, meanMotion, "must be more than 0 revolutions a day");
    // A blank revolution number reads as 0.
    elements.revolutionNumber = readInteger(line2, 2, revolution);
    return elements;
}
