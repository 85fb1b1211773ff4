/*
 * Groups passes by satellite name in a single walk of the list. A hash from each name to its group
 * index keeps each group where its name first appeared, and passes keep list order inside their
 * group.
 */
#include "passes/SatellitePassGroups.h"

#include <QHash>

SatellitePassGroups::SatellitePassGroups(const QList<PassRecord>& passes, const PassPageContext& page)
{
    QHash<QString, qsizetype> indexOfName;
    for (const PassRecord& record : passes) {
        const QString name = page.satelliteName(record);
        if (name.isEmpty())
            continue;
        const auto found = indexOfName.constFind(name);
        if (found == indexOfName.cend()) {
            // The index is read before the append, so it is the position of the group being added.
            indexOfName.insert(name, _groups.size());
            _groups.append({name, {record}});
        } else {
            _groups[*found].passes.append(record);
        }
    }
}
