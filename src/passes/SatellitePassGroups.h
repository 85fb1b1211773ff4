#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QList>
#include <QString>

// A pass list split by satellite name, in the order in which the names first
// appear in the list; passes without a name belong to no group. The "Many
// Sats" summary, its export texts and the timeline all count this way.
class SatellitePassGroups
{
public:
    struct Group {
        QString name;
        QList<PassRecord> passes;  // in list order
    };

    SatellitePassGroups(const QList<PassRecord>& passes, const PassPageContext& page);

    const QList<Group>& groups() const { return _groups; }

private:
    QList<Group> _groups;
};
