#pragma once

#include "settings/SettingsForm.h"

#include <QWidget>

class IconButton;
class QLabel;
class QLineEdit;

// A captioned one-line input that edits one text of the settings form, with
// room for a refusal under it and an optional info button beside it.
class TextFormField : public QWidget
{
    Q_OBJECT
public:
    TextFormField(SettingsForm& form, QString SettingsForm::*value, const QString& objectName, const QString& caption,
                  const QString& hint, IconButton* info = nullptr);

    QLineEdit* input() const { return _input; }
    QLabel* error() const { return _error; }
    QString SettingsForm::*value() const { return _value; }
    void showValue();
    // An empty message hides the refusal.
    void showRefusal(const QString& message);

private:
    SettingsForm& _form;
    QString SettingsForm::*_value;
    QLineEdit* _input;
    QLabel* _error;
};
