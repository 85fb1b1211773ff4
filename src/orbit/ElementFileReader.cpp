/*
 * Splits the bytes into lines and reads them in order. A line starting "1 " is paired with the
 * line after it when that one starts "2 ", and the pair is parsed. Any other non-blank line
 * becomes the name for the next set. The name is cleared after every set and every problem, so it
 * never attaches to a later set.
 */
#include "orbit/ElementFileReader.h"

#include "orbit/TleError.h"
#include "orbit/TleReader.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool isDataLine(const QString& line, QChar number)
{
    // A name such as "1KUNS" is not a data line, because its second character is not a space.
    return line.size() >= 2 && line[0] == number && line[1] == u' ';
}

}  // namespace

ElementFileReader::Content ElementFileReader::read(const QByteArray& text)
{
    Content content;
    if (text.size() > maximumBytes) {
        content.problems << u"the file is larger than %1 MB and was not read"_s.arg(maximumBytes / (1024 * 1024));
        return content;
    }
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (QString& line : lines) {
        // Trailing carriage returns and spaces are dropped, so files with CRLF endings read the
        // same as others.
        while (line.endsWith(u'\r') || line.endsWith(u' '))
            line.chop(1);
    }
    QString name;
    int nameLine = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int number = int(i + 1);
        if (line.trimmed().isEmpty())
            continue;
        if (isDataLine(line, u'2')) {
            content.problems << u"line %1: a second element line without a first"_s.arg(number);
            name.clear();
            continue;
        }
        if (!isDataLine(line, u'1')) {
            name = line.startsWith(u"0 "_s) ? line.mid(2).trimmed() : line.trimmed();
            nameLine = number;
            continue;
        }
        // The second line must follow at once; a blank line between the two breaks the pair.
        if (i + 1 >= lines.size() || !isDataLine(lines[i + 1], u'2')) {
            content.problems << u"line %1: a first element line without its second"_s.arg(number);
            name.clear();
            continue;
        }
        try {
            content.sets.append(Set{name, line, lines[i + 1], TleReader::read(line, lines[i + 1]),
                                    name.isEmpty() ? number : nameLine});
        } catch (const TleError& error) {
            content.problems << u"line %1: %2"_s.arg(number).arg(QString::fromUtf8(error.what()));
        }
        name.clear();
        ++i;
    }
    return content;
}
