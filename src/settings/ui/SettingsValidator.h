#pragma once

#include <QString>

// The checks "Save Settings" makes before anything is written. Each answers
// the message to show under the input, or an empty text when the value
// passes. Blank values always pass: every field may stay unset.
class SettingsValidator
{
public:
    SettingsValidator() = delete;

    static QString validateEmail(const QString& text);
    static QString validateApiKey(const QString& text);
};
