/*
 * Shows a row of minus and plus buttons around a caption and a slider, which edit one double of
 * the settings form. Every route (buttons, dragging, keyboard and page steps) goes through set(),
 * which clamps to [min, max], writes the form and redisplays. showValue() redisplays from the form
 * without writing it.
 */
#include "settings/ui/StepperRow.h"

#include "kit/Slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

StepperRow::StepperRow(SettingsForm& form, double SettingsForm::*value, const QString& name, const QString& caption,
                       const QString& unit, int min, int max)
    : _form(form),
      _value(value),
      _caption(caption),
      _unit(unit),
      _min(min),
      _max(max),
      _text(new QLabel),
      _slider(new Slider(Qt::Horizontal))
{
    auto* minus = stepButton(name + QStringLiteral("Minus"), QStringLiteral("-"));
    auto* plus = stepButton(name + QStringLiteral("Plus"), QStringLiteral("+"));
    // Steps by one from the current value, not from a rounded one. For example, 3.4 with min 3
    // passes the test, and set(2.4) is clamped to 3.
    connect(minus, &QPushButton::clicked, this, [this] {
        if (_form.*_value > _min)
            set(_form.*_value - 1);
    });
    connect(plus, &QPushButton::clicked, this, [this] {
        if (_form.*_value < _max)
            set(_form.*_value + 1);
    });
    _text->setObjectName(name + QStringLiteral("Text"));
    _text->setAlignment(Qt::AlignCenter);
    _slider->setObjectName(name + QStringLiteral("Slider"));
    // The text above, value included, is what a screen reader says for it.
    _text->setBuddy(_slider);
    _slider->setRange(min, max);
    connect(_slider, &QSlider::sliderMoved, this, [this](int position) { set(position); });
    // Keyboard and page steps move the position, not the value, first.
    connect(_slider, &QSlider::actionTriggered, this, [this] { set(_slider->sliderPosition()); });
    auto* middle = new QVBoxLayout;
    middle->addWidget(_text);
    middle->addWidget(_slider);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(minus);
    row->addLayout(middle, 1);
    row->addWidget(plus);
}

void StepperRow::showValue()
{
    _text->setText(_caption + valueText());
    // setValue emits neither sliderMoved nor actionTriggered, so redisplaying does not call set()
    // again.
    _slider->setValue(int(std::round(_form.*_value)));
    _slider->setToolTip(valueText());
}

void StepperRow::set(double value)
{
    // For example, with bounds 0 and 10, a value of 11 is stored as 10.
    _form.*_value = std::clamp(value, double(_min), double(_max));
    showValue();
}

QString StepperRow::valueText() const
{
    // For example, 12.6 shows as "13" followed by the unit, while the form keeps 12.6.
    return QString::number(std::round(_form.*_value), 'f', 0) + _unit;
}

QPushButton* StepperRow::stepButton(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    // A dynamic property that a style sheet can select on.
    button->setProperty("step", true);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
