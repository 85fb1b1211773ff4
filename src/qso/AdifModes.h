#pragma once

#include <QString>
#include <QStringView>

// ADIF's mode table as far as satellite operators use it. The log holds the
// operator's text ("USB", "FT4", "FM"); ADIF files the text either as a MODE
// of its own or as a SUBMODE under its MODE (USB and LSB under SSB, FT4 under
// MFSK, ...).
class AdifModes
{
public:
    AdifModes() = delete;

    struct Fields {
        QString mode;
        QString submode;     // empty when the text is a mode itself
        bool known = false;  // false: not in ADIF's table, `mode` is the text
    };

    // The MODE and SUBMODE for the operator's text (any letter case).
    static Fields forText(QStringView text);
};
