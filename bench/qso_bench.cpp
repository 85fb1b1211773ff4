// A decade of satellite contacts, 20 000 records (about 4 MB in the log's
// own form): loading, saving one more and the statistics of one year must
// not keep the operator waiting.

#include "Repetitions.h"
#include "qso/AdifWriter.h"
#include "qso/QsoListFilter.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStatistics.h"
#include "qso/QsoStorageManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Used for generation, reservation and the completeness check after each load.
constexpr int recordCount = 20'000;

// Ten years, about five contacts a day, in the forms the New QSO page
// writes, in no particular order.
QList<QsoRecord> decadeOfContacts()
{
    static const QStringList satellites{u"ISS"_s, u"SO-50"_s, u"AO-91"_s, u"RS-44"_s, u"PO-101"_s, u"IO-117"_s};
    static const QStringList fields{u"JN"_s, u"JO"_s, u"IO"_s, u"FN"_s, u"KN"_s, u"EM"_s, u"PM"_s, u"QF"_s};
    QList<QsoRecord> records;
    records.reserve(recordCount);
    const QDate first(2016, 1, 1);
    for (int i = 0; i < recordCount; ++i) {
        // 7919 is divisible by neither 2 nor 5, the only prime factors of 20 000, so n visits
        // every value 0 to 19999 exactly once. For example, i = 3 gives 23757 % 20000 = 3757. The
        // largest product, about 158 million, fits in int.
        const int n = (i * 7919) % recordCount;  // shuffled
        QsoRecord record;
        // n % 977 yields at most 977 distinct callsigns, so many contacts repeat a station.
        record.callsign = u"DL%1ABC"_s.arg(n % 977);
        record.satellite = satellites[n % satellites.size()];
        // n / 5.5 is a double truncated to whole days, putting five or six records on each day. n
        // = 19999 lands 3636 days after the first, inside the tenth year.
        record.qsoDate = first.addDays(n / 5.5).toString(u"yyyyMMdd"_s);
        // Time of day spread by 37 s per index and wrapped at 86400 s.
        record.timeOn = QTime(0, 0).addSecs((n * 37) % 86400).toString(u"HH:mm:ss"_s);
        record.mode = u"FM"_s;
        // Example: n = 1234 gives fields[2] = "IO", then 34, then "IO34ab". rightJustified makes n
        // = 5 read "05".
        record.grid = fields[n % fields.size()] + QString::number(n % 100).rightJustified(2, u'0') + u"ab"_s;
        record.txBand = u"2M"_s;
        record.txFreq = u"145.990"_s;
        record.rxBand = u"70CM"_s;
        record.rxFreq = u"437.800"_s;
        record.myCallsign = u"OE1XYZ"_s;
        record.myGrid = u"JN88DF"_s;
        // Noon on the record's day plus n % 1000 milliseconds, so contacts on one day still get
        // distinct timestamps.
        record.timestamp = QsoDateTime::fromDateTime(QDateTime(first.addDays(n / 5.5), QTime(12, 0, 0, n % 1000)));
        records.append(record);
    }
    return records;
}

// Values match state.range(0): 0 is AsWritten and 1 is Shuffled.
enum class FileOrder { AsWritten, Shuffled };

class LogFolder
{
public:
    // Every write of the storage manager leaves the file newest first;
    // shuffled is the worst case, a file from elsewhere.
    explicit LogFolder(FileOrder order = FileOrder::AsWritten)
    {
        // The folder must be set before _getQsoFile is asked, so that the log lands in the
        // temporary directory.
        QsoStorageManager::setFolderForTesting(_dir.path());
        QList<QsoRecord> records = decadeOfContacts();
        // Only AsWritten is sorted; Shuffled keeps the generator's permuted order.
        if (order == FileOrder::AsWritten)
            QsoStorageManager::sortNewestFirst(records);
        QsoLogFile::write(QsoStorageManager::instance()._getQsoFile(), records);
    }
    // The destructor body runs before _dir is destroyed, so the folder is unset while the
    // directory still exists.
    ~LogFolder() { QsoStorageManager::setFolderForTesting({}); }

    qint64 bytes() const { return QFileInfo(QsoStorageManager::instance()._getQsoFile()).size(); }

private:
    QTemporaryDir _dir;
};

// Supplies the "min" aggregate, since ReportAggregatesOnly hides the individual repetitions.
double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

void BM_LoadQsos(benchmark::State& state)
{
    // Runs the load benchmark once for each file order.
    LogFolder folder(FileOrder(state.range(0)));
    QsoStorageManager& store = QsoStorageManager::instance();
    for (auto _ : state) {
        QList<QsoRecord> records = QCoro::waitFor(store.loadQsos());
        // Anything short of every record means the file was not fully read.
        if (records.size() != recordCount)
            state.SkipWithError("log not read");
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["MB"] = double(folder.bytes()) / 1e6;
}
// Arg 0 and Arg 1 select the as-written and shuffled files.
BENCHMARK(BM_LoadQsos)
    ->ArgName("shuffled")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// Read, insert, write beside the log, sync to disk and rename.
void BM_SaveQso(benchmark::State& state)
{
    LogFolder folder;
    QsoStorageManager& store = QsoStorageManager::instance();
    // The record with n = 0: DL0ABC, ISS, 20160101, grid JN00ab.
    QsoRecord record = decadeOfContacts().first();
    for (auto _ : state) {
        if (!QCoro::waitFor(store.saveQso(record)))
            state.SkipWithError("log not written");
    }
}
BENCHMARK(BM_SaveQso)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

void BM_YearStatistics(benchmark::State& state)
{
    LogFolder folder;
    // Loaded once, so only the statistics are timed; 2024 falls inside the 2016–2025 span.
    const QList<QsoRecord> records = QCoro::waitFor(QsoStorageManager::instance().loadQsos());
    for (auto _ : state) {
        QsoYearStatistics stats = QsoStatistics::forYear(records, 2024);
        if (stats.total == 0)
            state.SkipWithError("no contacts in the year");
        benchmark::DoNotOptimize(stats.total);
    }
}
BENCHMARK(BM_YearStatistics)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// One keystroke in a filter field of the QSO list: both filters applied to
// the whole log. The lower-cased texts are made once per load, not here.
void BM_FilterKeystroke(benchmark::State& state)
{
    // setRecords runs once here, outside the timed loop.
    const QList<QsoRecord> records = decadeOfContacts();
    QsoListFilter filter;
    filter.setRecords(records);
    // Cycles through growing callsign prefixes, as a user would type them.
    const QStringList typed{u"d"_s, u"dl"_s, u"dl1"_s, u"dl12"_s};
    qsizetype i = 0;
    for (auto _ : state) {
        QList<qsizetype> shown = filter.shownPositions(typed[i++ % typed.size()], u" so "_s);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_FilterKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

// Making the list's lower-cased texts once after a load.
void BM_FilterSetRecords(benchmark::State& state)
{
    const QList<QsoRecord> records = decadeOfContacts();
    for (auto _ : state) {
        // A fresh filter each iteration, so every pass rebuilds the texts from scratch.
        QsoListFilter filter;
        filter.setRecords(records);
        // Keeps the filter's work from being discarded as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilterSetRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

void BM_AdifExport(benchmark::State& state)
{
    const QList<QsoRecord> records = decadeOfContacts();
    // A fixed creation time keeps every iteration's output identical.
    const QDateTime created(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    qsizetype bytes = 0;
    for (auto _ : state) {
        AdifWriter::Output out = AdifWriter::write(records, created, u"1.0.0"_s);
        bytes = out.bytes.size();
        benchmark::DoNotOptimize(out.bytes.data());
    }
    // Size of the last export, equal in every iteration.
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_AdifExport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv)
{
    // The Qt application object exists for the whole run, and it is created before
    // benchmark::Initialize strips the library's flags from argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
