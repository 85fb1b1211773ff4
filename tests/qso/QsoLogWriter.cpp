// The helper process of QsoLogKillTest: rewrites the QSO log in the folder
// given as its argument until it is killed. Round r sets txFreq of the
// record at position r modulo the count to r, through the storage manager's
// update. Before each round "begin" and its number, after it the number
// alone, go to stdout at once.

#include "qso/QsoStorageManager.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QsoStorageManager::setFolderForTesting(QString::fromLocal8Bit(argv[1]));
    QsoStorageManager& store = QsoStorageManager::instance();

    QList<QsoRecord> records = QCoro::waitFor(store.loadQsos());
    if (records.isEmpty())
        return 3;
    qint64 round = 0;
    for (const QsoRecord& record : std::as_const(records))
        round = std::max(round, record.txFreq.toLongLong());

    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        ++round;
        const int index = int(round % records.size());
        QsoRecord edited = records[index];
        edited.txFreq = QString::number(round);
        std::printf("begin %lld\n", round);
        std::fflush(stdout);
        if (!QCoro::waitFor(store.updateQso(index, records[index], edited)))
            return 4;
        records[index] = edited;
        std::printf("%lld\n", round);
        std::fflush(stdout);
    }
}
