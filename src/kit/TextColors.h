#pragma once

#include <QColor>

// Text colours on the shared backdrop and on section panels, picked by
// isDarkMode when called: light text on the dark scheme, near-black on the
// light one.
namespace TextColors {
QColor primary();
QColor secondary();
QColor link();
QColor error();
}  // namespace TextColors
