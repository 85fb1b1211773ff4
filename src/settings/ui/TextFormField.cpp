/*
 * Stacks a caption, a line edit and a hidden error label in one column. Each text change is
 * written straight into the form member. showValue() copies the form into the input, and
 * showRefusal() sets the error text and shows the label only when that text is non-empty.
 */
#include "settings/ui/TextFormField.h"

#include "kit/IconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kInputHeight = 28;
}

TextFormField::TextFormField(SettingsForm& form, QString SettingsForm::*value, const QString& objectName,
                             const QString& caption, const QString& hint, IconButton* info)
    : _form(form),
      _value(value),
      _input(new QLineEdit),
      _error(new QLabel)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("fieldLabel"));
    _input->setObjectName(objectName);
    _input->setPlaceholderText(hint);
    _input->setFixedHeight(kInputHeight);
    label->setBuddy(_input);
    // Also fires when showValue() sets the text, which writes the same text back.
    connect(_input, &QLineEdit::textChanged, this, [this](const QString& text) { _form.*_value = text; });
    _error->setObjectName(objectName + QStringLiteral("Error"));
    _error->setProperty("refusal", true);
    _error->hide();

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(_input, 1);
    // Without an info button, a gap of the button's width plus one spacing keeps this input as
    // wide as those that have one.
    if (info)
        row->addWidget(info);
    else
        row->addSpacing(IconButton::kSize + row->spacing());
    // The column layout is given this widget, so it becomes its layout.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(label);
    column->addLayout(row);
    column->addWidget(_error);
}

void TextFormField::showValue()
{
    _input->setText(_form.*_value);
}

void TextFormField::showRefusal(const QString& message)
{
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
}
