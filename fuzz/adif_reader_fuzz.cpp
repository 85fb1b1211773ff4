// Arbitrary bytes through the ADIF reader, with its promises checked: every
// QSO it answers has a callsign, a satellite, a real date and a time as HH:MM
// or HH:MM:SS; a file error comes without QSOs; and the QSOs written
// back by the ADIF writer are pure ASCII with lengths that read back to as
// many records again.

#include "qso/AdifReader.h"
#include "qso/AdifTypes.h"
#include "qso/AdifWriter.h"

#include <QDateTime>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void requireLogForm(const QsoRecord& record)
{
    require(!record.callsign.isEmpty() && !record.satellite.isEmpty());
    require(AdifTypes::isDate(record.qsoDate));
    const QString& time = record.timeOn;
    require(time.size() == 5 || time.size() == 8);
    require(isDigits(time.first(2)) && time[2] == u':' && isDigits(time.sliced(3, 2)));
    require(time.size() == 5 || (time[5] == u':' && isDigits(time.sliced(6, 2))));
    require(AdifTypes::isTime(QString(time).remove(u':')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QsoImportBatch batch = AdifReader::read(bytes);
    require(batch.fileError.isEmpty() || (batch.records.isEmpty() && batch.skipped.isEmpty()));
    for (const QsoRecord& record : batch.records)
        requireLogForm(record);
    require(batch.nothingToImportMessage().isEmpty() == !batch.records.isEmpty());

    const AdifWriter::Output written =
        AdifWriter::write(batch.records, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC), QStringLiteral("1"));
    for (const char c : written.bytes)
        require(c == '\n' || (c >= 32 && c <= 126));
    const QsoImportBatch again = AdifReader::read(written.bytes);
    require(again.records.size() + again.skipped.size() == batch.records.size());
    return 0;
}
