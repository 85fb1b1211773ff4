#pragma once

#include "geo/GeoPoint.h"

#include <QStringView>

// The four-character square reading the QSO statistics use to compare
// contacts: every locator counts as the centre of its square, whatever
// finer characters follow.
class FourCharGrid
{
public:
    FourCharGrid() = delete;

    // The centre of the square named by the first four characters after
    // surrounding blanks; (0, 0) for a text shorter than four. The field letters are taken as they come
    // (in upper case) and the result is not range-checked. Throws GeoError
    // when the third or fourth character is not a digit.
    static GeoPoint _gridToLatLon(QStringView text);

    // Great-circle distance in km between the centres of the two squares.
    // Throws GeoError as _gridToLatLon does.
    static double _calculateGridDistance(QStringView fromGrid, QStringView toGrid);
};
