#pragma once

#include "kit/Page.h"
#include "settings/SettingsForm.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class DefaultValuesSection;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SettingsSection;

// The "My Settings" tab: the operator's details, the satellites in use, the
// minimum pass elevation, dark mode, reminders, grid hunting, and the radio
// and rotator the live pass view drives. Its sections
// edit one form; nothing is stored until "Save Settings", but the dark-mode
// switch recolours the window at once.
class SettingsPage : public Page
{
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    void rebuild() override;
    bool isLoading() const { return _isLoading; }
    double minPassAngle() const { return _form.minPassAngle; }
    double minutesBefore() const { return _form.minutesBefore; }

    static constexpr int kMessageSeconds = 3;

private:
    QCoro::Task<> _loadSettings();
    QCoro::Task<> _saveSettings();
    QCoro::Task<> _resetToDefaults();
    // Shows each field's refusal under it; answers the first, scrolled into
    // view and focused, or nothing when the form may be saved.
    std::optional<QString> _validateForm();

    void _addSection(SettingsSection* section);
    QWidget* _buildButtons();
    void _setLoading(bool loading);
    void _showForm();
    void _showMessage(const QString& text);
    QString _styleSheet() const;

    // The page's own until saved; it starts as a fresh installation.
    SettingsForm _form;
    bool _isLoading = false;

    QStackedWidget* _views;
    QScrollArea* _scroll;
    QVBoxLayout* _formLayout = nullptr;
    DefaultValuesSection* _defaults = nullptr;
    QList<SettingsSection*> _sections;
};
