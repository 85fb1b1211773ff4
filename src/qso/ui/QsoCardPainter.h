#pragma once

#include "qso/QsoRecord.h"

#include <QRect>

class QPainter;

// One contact of the QSO list as a card: the callsign, satellite and
// "Added:" chips on top (with the edit and delete buttons on screen), then
// two columns of label and value rows, long values cut with an ellipsis.
// Painted rather than built from widgets, so the list creates nothing per
// record and the export picture draws the same card.
class QsoCardPainter
{
public:
    QsoCardPainter() = delete;

    static constexpr int height = 124;

    enum class Variant { Screen, Export };
    static void paint(QPainter& painter, const QRect& card, const QsoRecord& record, Variant variant);

    // Where the screen card's two buttons are, for clicks and tooltips.
    static QRect editButton(const QRect& card);
    static QRect deleteButton(const QRect& card);
};
