#pragma once

#include <QAbstractButton>

// A small action of a pass summary ("Screenshot", "Export CSV", "Timeline"):
// a Material Icons glyph and a word on a rounded chip of one colour family,
// dark shade behind light text in dark mode and the reverse in light mode.
class SummaryChipButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Shades 100, 700 and 900 of the chip's colour.
    struct Shades
    {
        QRgb shade100;
        QRgb shade700;
        QRgb shade900;
    };
    static constexpr Shades purple{0xFFE1BEE7, 0xFF7B1FA2, 0xFF4A148C};
    static constexpr Shades blue{0xFFBBDEFB, 0xFF1976D2, 0xFF0D47A1};
    static constexpr Shades orange{0xFFFFE0B2, 0xFFF57C00, 0xFFE65100};

    SummaryChipButton(const QString& glyph, const QString& text, Shades shades, QWidget* parent = nullptr);

    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _glyphFont() const;
    QFont _textFont() const;

    QString _glyph;
    Shades _shades;
};
