#pragma once

#include "qso/QsoRecord.h"

#include <QAbstractListModel>

// The shown records of the QSO list for its view: positions into the whole
// loaded log, so filtering replaces a list of numbers, never records.
class QsoListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRecords(QList<QsoRecord> records, QList<qsizetype> shown);
    void setShown(QList<qsizetype> shown);

    const QList<QsoRecord>& records() const { return _records; }
    // The shown records, in their order.
    QList<QsoRecord> shownRecords() const;
    const QsoRecord& shownRecord(int row) const { return _records[_shown[row]]; }
    int shownCount() const { return int(_shown.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<QsoRecord> _records;
    QList<qsizetype> _shown;
};
