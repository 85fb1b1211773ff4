#pragma once

#include "orbit/ElementFileReader.h"
#include "orbit/ElementSource.h"
#include "orbit/ElementStore.h"

#include <QString>
#include <QStringList>

// Element sets from a file the operator chose, kept in the element store
// with the time they were loaded. A satellite the file covered takes its
// elements from there and costs no request; every other satellite is asked
// of `others`.
class FileElementSource : public ElementSource
{
public:
    FileElementSource(ElementStore& store, ElementSource& others);

    struct Import {
        int stored = 0;
        QList<ElementFileReader::Set> sets;  // the sets stored, in file order
        QStringList problems;  // unreadable sets, each with its line number
        // Empty when the sets are stored; else why they could not be.
        QString failure;
    };
    // Reads the file and stores every set that reads, replacing what the
    // service or an earlier file gave for those satellites.
    Import import(const QString& path);

    QCoro::Task<Result> elementsFor(qint64 noradId, QString satelliteName, QObject* context) override;
    std::optional<TwoLineElements> atHand(qint64 noradId) const override;

private:
    std::optional<TwoLineElements> fromFile(qint64 noradId) const;

    ElementStore& _store;
    ElementSource& _others;
};
