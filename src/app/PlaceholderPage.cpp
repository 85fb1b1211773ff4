/*
 * Shows a centred label at size 24 with the text the stored callback returns. Each rebuild calls
 * the callback again and restyles the label, so a changed name shows up.
 */
#include "app/PlaceholderPage.h"

#include "kit/FontConstants.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(std::function<QString()> name, QWidget* parent)
    : Page(parent),
      _name(std::move(name)),
      _label(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    _label->setAlignment(Qt::AlignCenter);
    layout->addWidget(_label);
    rebuild();
}

void PlaceholderPage::rebuild()
{
    _label->setText(_name().trimmed());
    _label->setStyleSheet(FontConstants::globalFontStyle().withSize(24).styleSheet());
}
