// The helper process of UserCatalogueKillTest: renames the satellites of the
// catalogue file given as its argument until it is killed. The satellite at
// position p is named "Kill-p-r" after round r last renamed it; round r
// renames position r modulo the count. Before each round "begin" and its
// number, after it the number alone, go to stdout at once.
#include "catalogue/UserCatalogue.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    UserCatalogue catalogue(QString::fromLocal8Bit(argv[1]));
    const qsizetype count = catalogue.satellites().size();
    if (count == 0 || !catalogue.problems().isEmpty())
        return 3;
    qint64 round = 0;
    for (const UserSatellite& satellite : catalogue.satellites())
        round = std::max(round, satellite.name.section(QLatin1Char('-'), 2).toLongLong());

    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        ++round;
        const qsizetype position = round % count;
        UserSatellite renamed = catalogue.satellites().at(position);
        renamed.name = QStringLiteral("Kill-%1-%2").arg(position).arg(round);
        std::printf("begin %lld\n", round);
        std::fflush(stdout);
        if (catalogue.replace(renamed.noradId, renamed))
            return 4;
        std::printf("%lld\n", round);
        std::fflush(stdout);
    }
}
