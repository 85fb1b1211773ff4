#pragma once

#include "settings/SettingsForm.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

// A "- value/slider +" row that edits one number of the settings form within
// whole steps between its bounds; the caption above the slider shows the value.
class StepperRow : public QWidget
{
    Q_OBJECT
public:
    // `name` prefixes the object names of its parts ("Minus", "Text", "Slider", "Plus").
    StepperRow(SettingsForm& form, double SettingsForm::*value, const QString& name, const QString& caption,
               const QString& unit, int min, int max);

    void showValue();

private:
    void set(double value);
    QString valueText() const;
    static QPushButton* stepButton(const QString& objectName, const QString& text);

    SettingsForm& _form;
    double SettingsForm::*_value;
    QString _caption;
    QString _unit;
    int _min;
    int _max;
    QLabel* _text;
    QSlider* _slider;
};
