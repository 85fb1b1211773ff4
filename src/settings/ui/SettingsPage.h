#pragma once

#include "kit/Page.h"
#include "settings/SettingsForm.h"

#include <QCoroTask>
#include <QList>
#include <QPair>

#include <optional>

class CheckBox;
class IconButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class SectionPanel;
class ToggleSwitch;

// The "My Settings" tab: the operator's details, the satellites in use, the
// minimum pass elevation, dark mode, reminders and grid hunting. Nothing is
// stored until "Save Settings", but the dark-mode switch recolours the
// window at once.
class SettingsPage : public Page
{
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    void rebuild() override;
    bool isLoading() const { return _isLoading; }
    double minPassAngle() const { return _minPassAngle; }
    double minutesBefore() const { return _minutesBefore; }

    static QColor _getSatelliteLabelColor(const QString& name);

    static constexpr int kMessageSeconds = 3;

private Q_SLOTS:
    void _openScheduledNotifications();

private:
    struct Field {
        QLineEdit* input = nullptr;
        QLabel* error = nullptr;
    };

    QCoro::Task<> _loadSettings();
    QCoro::Task<> _saveSettings();
    QCoro::Task<> _resetToDefaults();
    QCoro::Task<bool> _showConfirmDialog();
    QString _validateEmail(const QString& text) const;
    QString _validateApiKey(const QString& text) const;
    // Shows each field's refusal under it; answers the first, scrolled into
    // view and focused, or nothing when the form may be saved.
    std::optional<QString> _validateForm();
    SettingsForm _form() const;

    SectionPanel* _buildSection(const QString& title);
    Field _buildTextFormField(QVBoxLayout* into, const QString& objectName, const QString& label, const QString& hint,
                              IconButton* info = nullptr);
    QWidget* _buildSatelliteLegend();
    QWidget* _buildQuickActions();
    QWidget* _buildSatelliteCheckboxes();
    QWidget* _buildMinPassAngleRow();
    QWidget* _buildPassSourceSettings();
    QWidget* _buildNotificationSettings();
    QWidget* _buildGridHuntersSettings();
    QWidget* _buildButtons();
    IconButton* _buildInfoButton(const QString& toolTip, void (SettingsPage::*show)());
    QPushButton* _buildStepButton(const QString& objectName, const QString& text);
    QLayout* _buildStepperRow(const QString& name, int min, int max, QLabel*& text, QSlider*& slider,
                              double SettingsPage::*value, void (SettingsPage::*set)(double));

    void _showApiInfoDialog();
    void _showMinAngleInfoDialog();
    void _showMinutesBeforeInfoDialog();
    void _showGridLocationInfoDialog();

    void _setLoading(bool loading);
    void _setDarkMode(bool on);
    void _setGridHuntingEnabled(bool on);
    void _setAllSatellites(bool on);
    void _setMinPassAngle(double degrees);
    void _setMinutesBefore(double minutes);
    // Puts the page's values into its inputs.
    void _showState();
    void _showMessage(const QString& text);
    QString _styleSheet() const;

    // Puts a whole form (the stored values, or a fresh installation's) on the page.
    void _applyForm(const SettingsForm& form);
    // The stored key, once the keyring has answered; until then its input is
    // read-only, so nothing typed there is overwritten and an empty field is
    // never saved over a key that is still on its way.
    void _fillApiKey();
    // The note under the key: where the credentials are, after every change.
    void _showCredentialsNote();
    // After a refusal: the keyring is asked once more, and a key it gives
    // fills the empty field.
    QCoro::Task<> _askForCredentialsAgain();
    // Why a whole-settings write failed, in the operator's words.
    static QString _writeFailure();

    // Page state, the page's own until saved; it starts as a fresh installation.
    double _minPassAngle = Settings::minPassAngle.absent();
    bool _computePassesLocally = Settings::computePassesLocally.absent();
    double _minutesBefore = Settings::notifMinutesBefore.absent();
    bool _notificationsEnabled = Settings::notifEnabled.absent();
    bool _soundEnabled = Settings::notifSoundEnabled.absent();
    bool _vibrationEnabled = Settings::notifVibrationEnabled.absent();
    bool _gridHuntingEnabled = Settings::gridHuntingEnabled.absent();
    bool _placeWorkedGrids = Settings::placeWorkedGrids.absent();
    bool _placeCoverageCircles = Settings::placeCoverageCircles.absent();
    bool _placeGridLines = Settings::placeGridLines.absent();
    bool _darkMode = Settings::darkModeEnabled.absent();
    QList<QPair<QString, bool>> _satelliteSelection;
    bool _isLoading = false;
    bool _apiKeyFilled = false;

    QStackedWidget* _views;
    QScrollArea* _scroll;
    QList<SectionPanel*> _panels;
    Field _callsign, _gridLocation, _email, _apiKey;
    QLabel* _credentialsNote = nullptr;
    QPushButton* _askKeyringAgain = nullptr;
    QList<CheckBox*> _satelliteBoxes;
    QList<QLabel*> _legendDots;
    QList<QLabel*> _legendTexts;
    QSlider* _angleSlider = nullptr;
    QLabel* _angleText = nullptr;
    CheckBox* _computeLocally = nullptr;
    ToggleSwitch* _darkModeSwitch = nullptr;
    ToggleSwitch* _notificationsSwitch = nullptr;
    QWidget* _notificationDetails = nullptr;
    QSlider* _minutesSlider = nullptr;
    QLabel* _minutesText = nullptr;
    CheckBox* _sound = nullptr;
    CheckBox* _vibration = nullptr;
    ToggleSwitch* _gridHuntingSwitch = nullptr;
    QWidget* _gridHuntingDetails = nullptr;
    CheckBox* _workedGrids = nullptr;
    CheckBox* _coverageCircles = nullptr;
    CheckBox* _gridLines = nullptr;
    QList<IconButton*> _iconButtons;
};
