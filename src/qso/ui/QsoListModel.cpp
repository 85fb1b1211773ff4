/*
 * Holds the whole log plus the list of positions that are shown; row counts come from the
 * positions, and each row's data is looked up through them into the records.
 */
#include "qso/ui/QsoListModel.h"

#include "qso/ui/QsoCardDelegate.h"

void QsoListModel::setRecords(QList<QsoRecord> records, QList<qsizetype> shown)
{
    // A full reset, since both the records and the positions may change.
    beginResetModel();
    _records = std::move(records);
    _shown = std::move(shown);
    endResetModel();
}

void QsoListModel::setShown(QList<qsizetype> shown)
{
    beginResetModel();
    // Filtering keeps the records and swaps only the positions, still as a full reset.
    _shown = std::move(shown);
    endResetModel();
}

QList<QsoRecord> QsoListModel::shownRecords() const
{
    QList<QsoRecord> shown;
    shown.reserve(_shown.size());
    // Each position is taken as a valid index into the records.
    for (const qsizetype position : _shown)
        shown.append(_records[position]);
    return shown;
}

int QsoListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no child rows.
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant QsoListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the shown positions answer an empty value.
    if (!index.isValid() || index.row() >= _shown.size())
        return {};
    const QsoRecord& record = _records[_shown[index.row()]];
    if (role == QsoCardDelegate::QsoRecordRole)
        return QVariant::fromValue(record);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString(record.callsign + u' ' + record.satellite);
    return {};
}
