// Arbitrary bytes through the JSON import, with its promises checked: every
// QSO it answers has a callsign and a satellite, a date that is eight digits
// once trimmed and a time as HH:MM or HH:MM:SS once trimmed; a file error
// comes without QSOs; and there is a message exactly when nothing is left to
// import.

#include "qso/QsoJsonImport.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QsoImportBatch batch = QsoJsonImport::read(bytes);
    require(batch.fileError.isEmpty() || (batch.records.isEmpty() && batch.skipped.isEmpty()));
    require(batch.nothingToImportMessage().isEmpty() == !batch.records.isEmpty());
    for (const QsoRecord& record : batch.records) {
        require(!record.callsign.trimmed().isEmpty() && !record.satellite.trimmed().isEmpty());
        const QString date = record.qsoDate.trimmed();
        require(date.size() == 8 && isDigits(date));
        const QString time = record.timeOn.trimmed();
        require(time.size() == 5 || time.size() == 8);
        require(isDigits(time.first(2)) && time[2] == u':' && isDigits(time.sliced(3, 2)));
        require(time.size() == 5 || (time[5] == u':' && isDigits(time.sliced(6, 2))));
    }
    if (!batch.records.isEmpty()) {
        const QString message = batch.importedMessage(int(batch.records.size()));
        require(message.contains(QStringLiteral("imported successfully")));
    }
    return 0;
}
