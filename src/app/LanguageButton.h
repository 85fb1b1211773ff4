#pragma once

#include "kit/GlyphButton.h"

// The circular button in the app bar that switches the language. It shows
// the flag of the language it switches to: the Arabic flag while English is
// selected, the English flag while Arabic is.
class LanguageButton : public GlyphButton
{
    Q_OBJECT
public:
    explicit LanguageButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The two flag images, drawn rather than shipped so they stay sharp at
    // any pixel ratio.
    static void paintArabicFlag(QPainter& p, const QRectF& r);
    static void paintEnglishFlag(QPainter& p, const QRectF& r);
    static QColor ringColor();

protected:
    void paintEvent(QPaintEvent* event) override;
};
