#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QList>
#include <QString>

// The pass details dialog's title and its label/value rows, in order.
struct PassDetailsModel {
    struct Row {
        QString label;  // without the colon
        QString value;
        bool operator==(const Row&) const = default;
    };

    QString title;
    QList<Row> rows;

    static PassDetailsModel from(const PassRecord& record, int index, const PassPageContext& page);
};
