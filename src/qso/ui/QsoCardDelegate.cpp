/*
 * Paints each list row as a card from the record stored under QsoRecordRole, and maps left-button
 * releases and tooltip requests over the card's edit and delete rectangles to signals and tips.
 * Painting and hit testing both derive the card from the row through cardRect and ask
 * QsoCardPainter for the button rectangles, so a click lands where the button is drawn.
 */
#include "qso/ui/QsoCardDelegate.h"

#include "qso/QsoRecord.h"
#include "qso/ui/QsoCardPainter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

QRect QsoCardDelegate::cardRect(const QRect& row)
{
    // Only the bottom edge shrinks: a row 130 high gives a card 124 high with a 6-pixel gap below.
    return row.adjusted(0, 0, 0, -spacing);
}

void QsoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QsoCardPainter::paint(*painter, cardRect(option.rect), index.data(QsoRecordRole).value<QsoRecord>(),
                          QsoCardPainter::Variant::Screen);
}

QSize QsoCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The width follows the view; the height is the card's fixed 124 plus the 6 gap, 130 in all,
    // whatever the record holds.
    return {option.rect.width(), QsoCardPainter::height + spacing};
}

bool QsoCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    // Only a release counts as a click; presses and every other event go on to the view unhandled.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QRect card = cardRect(option.rect);
    const QPoint at = mouse->position().toPoint();
    // Returning true keeps the view from also treating the click as a selection; a click anywhere
    // else on the card returns false.
    if (QsoCardPainter::editButton(card).contains(at)) {
        Q_EMIT editRequested(index.row());
        return true;
    }
    if (QsoCardPainter::deleteButton(card).contains(at)) {
        Q_EMIT deleteRequested(index.row());
        return true;
    }
    return false;
}

bool QsoCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const QRect card = cardRect(option.rect);
    QString tip;
    if (QsoCardPainter::editButton(card).contains(event->pos()))
        tip = QStringLiteral("Edit QSO");
    else if (QsoCardPainter::deleteButton(card).contains(event->pos()))
        tip = QStringLiteral("Delete QSO");
    // Outside both buttons the base delegate answers the tooltip as usual.
    if (tip.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
