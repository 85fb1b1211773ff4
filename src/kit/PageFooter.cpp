/*
 * A footer of two centred labels; their texts come from lines(), their fonts and colours from the
 * theme. The constructor lays out the labels and calls rebuild() once, and each later call
 * re-reads the clock's date and the colours.
 */
#include "kit/PageFooter.h"

#include "core/Clock.h"
#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"

#include <QLabel>
#include <QVBoxLayout>

PageFooter::PageFooter(QWidget* parent) : QWidget(parent), _product(new QLabel), _year(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(2);
    for (QLabel* label : {_product, _year}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    rebuild();
}

QStringList PageFooter::lines(const QDate& today)
{
    // The second line carries the year of `today`, so a footer rebuilt after the year turns shows
    // the new year.
    return {QStringLiteral("Orbiqa · Amateur Satellite Companion"),
            QStringLiteral("© %1 Orbiqa. All rights reserved.").arg(today.year())};
}

void PageFooter::rebuild()
{
    const QStringList texts = lines(Clock::now().date());
    // Relies on lines() returning exactly two entries, product first.
    _product->setText(texts[0]);
    _year->setText(texts[1]);
    _product->setStyleSheet(
        FontConstants::globalFontStyle().withSize(12).withColor(ThemeColors::textPrimary()).styleSheet());
    _year->setStyleSheet(FontConstants::globalFontStyle()
                             .withSize(11)
                             .withWeight(QFont::Normal)
                             .withColor(ThemeColors::textSecondary())
                             .styleSheet());
}
