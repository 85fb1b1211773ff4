#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QList>
#include <QString>

// What a pass page hands to its exports: which page it is, the shown passes
// and the form as it stood when they were requested.
struct PassExportSource {
    PassPageContext page;
    QString locator;  // as typed
    QString date;     // "DD-MM-YYYY"
    QString time;     // "HH:MM"
    int durationHours = 6;
    QList<PassRecord> passes;

    bool isOneSat() const { return page.kind() == PassPageKind::OneSat; }
    // "One Sat": the satellite field, trimmed and in upper case.
    const QString& satellite() const { return page.fallbackName(); }
};
