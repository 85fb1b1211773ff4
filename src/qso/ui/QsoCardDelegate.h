#pragma once

#include <QStyledItemDelegate>

// Draws each row of the QSO list as its card (QsoCardPainter) and turns
// clicks on the card's pencil and bin into requests. The row's record comes
// from the model's QsoRecordRole.
class QsoCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int QsoRecordRole = Qt::UserRole + 1;
    static constexpr int spacing = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The card inside a row: the row less the gap below it.
    static QRect cardRect(const QRect& row);

Q_SIGNALS:
    // `row` is the card's position among the shown records.
    void editRequested(int row);
    void deleteRequested(int row);
};
