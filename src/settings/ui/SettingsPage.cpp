#include "settings/ui/SettingsPage.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/SstvSatelliteData.h"
#include "core/GlobalData.h"
#include "core/Log.h"
#include "kit/BusyIndicator.h"
#include "kit/CheckBox.h"
#include "kit/ConfirmDialog.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/IconButton.h"
#include "kit/InfoDialog.h"
#include "kit/Navigator.h"
#include "kit/SectionPanel.h"
#include "kit/Shades.h"
#include "kit/Slider.h"
#include "kit/ThemeColors.h"
#include "kit/ToggleSwitch.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriter.h"
#include "sources/ui/ElementFileImport.h"
#include "settings/ui/SettingsValidator.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kInputHeight = 28;
// Room above a refused field's message for its input and caption.
constexpr int kErrorViewMargin = 70;
// The sliders span the ranges of the settings table.
const int kMinAngle = int(Settings::minPassAngle.lowest().value());
const int kMaxAngle = int(Settings::minPassAngle.highest().value());
const int kMinMinutes = Settings::notifMinutesBefore.lowest().value();
const int kMaxMinutes = Settings::notifMinutesBefore.highest().value();

const QString kN2yoSite = QStringLiteral("https://www.n2yo.com");
const QString kN2yoApiPage = QStringLiteral("https://www.n2yo.com/api/");

QColor fmOnlyDotColor()
{
    return ThemeColors::fmOnlyMarkColor();
}

QColor sstvColor()
{
    return ThemeColors::sstvSatelliteColor();
}

QColor ssdvColor()
{
    return ThemeColors::ssdvSatelliteColor();
}

QPixmap dot(const QColor& color, int diameter)
{
    QPixmap picture(QSize(diameter, diameter) * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return picture;
}

QString degreesText(double degrees)
{
    return QString::number(std::round(degrees), 'f', 0) + QStringLiteral("°");
}

QString minutesText(double minutes)
{
    return QString::number(std::round(minutes), 'f', 0) + QStringLiteral(" min");
}

}  // namespace

SettingsPage::SettingsPage(QWidget* parent)
    : Page(parent), _views(new QStackedWidget(this)), _scroll(new QScrollArea)
{
    for (const QString& name : SatelliteData::satelliteNames())
        _satelliteSelection.append({name, Settings::satellite(name).absent()});

    // While loading or writing, the page shows only a progress indicator.
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    loadingLayout->addWidget(new BusyIndicator(36, ThemeColors::accentColor()), 0, Qt::AlignHCenter);
    auto* loadingText = new QLabel(QStringLiteral("Loading settings..."));
    loadingText->setObjectName(QStringLiteral("loadingText"));
    loadingLayout->addWidget(loadingText, 0, Qt::AlignHCenter);
    loadingLayout->addStretch();

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("settingsForm"));
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(5, 5, 5, 5);
    formLayout->setSpacing(12);

    SectionPanel* defaults = _buildSection(QStringLiteral("Default Values"));
    auto* d = defaults->contentLayout();
    _callsign =
        _buildTextFormField(d, QStringLiteral("callsign"), QStringLiteral("Callsign"), QStringLiteral("e.g. ZZ0ZZZ"));
    _gridLocation = _buildTextFormField(
        d, QStringLiteral("gridLocation"), QStringLiteral("Default Grid Location"),
        QStringLiteral("e.g. KN22ab34 or 40.7128,-74.0060"),
        _buildInfoButton(QStringLiteral("Grid Location Format"), &SettingsPage::_showGridLocationInfoDialog));
    _email = _buildTextFormField(d, QStringLiteral("email"), QStringLiteral("Email Address"),
                                 QStringLiteral("e.g. name@example.com"));
    _apiKey =
        _buildTextFormField(d, QStringLiteral("apiKey"), QStringLiteral("N2YO API Key is Required (Even for the ISS)"),
                            QStringLiteral("e.g. ABCD12-EFGH34-IJKL56-MNOP78"),
                            _buildInfoButton(QStringLiteral("API Key Information"), &SettingsPage::_showApiInfoDialog));
    // The key is a credential: hidden unless the operator asks to see it.
    _apiKey.input->setEchoMode(QLineEdit::Password);
    auto* reveal = _apiKey.input->addAction(QIcon(), QLineEdit::TrailingPosition);
    reveal->setObjectName(QStringLiteral("revealApiKey"));
    reveal->setToolTip(QStringLiteral("Show or hide the API key"));
    connect(reveal, &QAction::triggered, this, [this] {
        const bool hidden = _apiKey.input->echoMode() == QLineEdit::Password;
        _apiKey.input->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        rebuild();
    });
    _credentialsNote = new QLabel;
    _credentialsNote->setObjectName(QStringLiteral("credentialsNote"));
    _credentialsNote->setWordWrap(true);
    _credentialsNote->hide();
    d->addWidget(_credentialsNote);
    _askKeyringAgain = new QPushButton(QStringLiteral("Ask the Keyring Again"));
    _askKeyringAgain->setObjectName(QStringLiteral("askKeyringAgain"));
    _askKeyringAgain->hide();
    connect(_askKeyringAgain, &QPushButton::clicked, this, [this] { _askForCredentialsAgain(); });
    d->addWidget(_askKeyringAgain, 0, Qt::AlignLeft);
    formLayout->addWidget(defaults);

    SectionPanel* satellites = _buildSection(QStringLiteral("Satellite Selection"));
    satellites->contentLayout()->addWidget(_buildSatelliteLegend());
    satellites->contentLayout()->addWidget(_buildQuickActions());
    satellites->contentLayout()->addWidget(_buildSatelliteCheckboxes());
    satellites->contentLayout()->addSpacing(25);
    satellites->contentLayout()->addWidget(_buildMinPassAngleRow());
    satellites->contentLayout()->addWidget(_buildPassSourceSettings());
    formLayout->addWidget(satellites);

    SectionPanel* advanced = _buildSection(QStringLiteral("Advanced Settings"));
    _darkModeSwitch = new ToggleSwitch(QStringLiteral("Orbiqa Dark Mode"));
    _darkModeSwitch->setObjectName(QStringLiteral("darkMode"));
    connect(_darkModeSwitch, &ToggleSwitch::clicked, this, &SettingsPage::_setDarkMode);
    advanced->contentLayout()->addWidget(_darkModeSwitch);
    advanced->contentLayout()->addWidget(_buildNotificationSettings());
    advanced->contentLayout()->addWidget(_buildGridHuntersSettings());
    formLayout->addWidget(advanced);

    QWidget* buttons = _buildButtons();
    formLayout->addWidget(buttons);
    formLayout->addStretch();
    // Enter in a text field saves, as the button does.
    auto* save = buttons->findChild<QPushButton*>(QStringLiteral("saveSettings"));
    for (QLineEdit* field : form->findChildren<QLineEdit*>())
        connect(field, &QLineEdit::returnPressed, save, &QPushButton::click);

    _scroll->setObjectName(QStringLiteral("settingsScroll"));
    _scroll->setAccessibleName(QStringLiteral("Settings"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidget(form);
    _scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);

    _views->addWidget(loading);
    _views->addWidget(_scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_views);

    connect(&SettingsStore::instance(), &SettingsStore::credentialsChanged, this, &SettingsPage::_showCredentialsNote);
    _showState();
    rebuild();
    _loadSettings();
}

// --- Building -------------------------------------------------------------

SectionPanel* SettingsPage::_buildSection(const QString& title)
{
    auto* panel = new SectionPanel(title);
    panel->contentLayout()->setSpacing(8);
    _panels.append(panel);
    return panel;
}

SettingsPage::Field SettingsPage::_buildTextFormField(QVBoxLayout* into, const QString& objectName,
                                                      const QString& label, const QString& hint, IconButton* info)
{
    Field field;
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    field.input = new QLineEdit;
    field.input->setObjectName(objectName);
    field.input->setPlaceholderText(hint);
    field.input->setFixedHeight(kInputHeight);
    caption->setBuddy(field.input);
    field.error = new QLabel;
    field.error->setObjectName(objectName + QStringLiteral("Error"));
    field.error->hide();

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(field.input, 1);
    if (info)
        row->addWidget(info);
    else
        row->addSpacing(IconButton::kSize + row->spacing());
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(caption);
    column->addLayout(row);
    column->addWidget(field.error);
    into->addLayout(column);
    return field;
}

IconButton* SettingsPage::_buildInfoButton(const QString& toolTip, void (SettingsPage::*show)())
{
    auto* button = new IconButton(QStringLiteral("info_outline"), toolTip);
    connect(button, &IconButton::clicked, this, show);
    _iconButtons.append(button);
    return button;
}

QPushButton* SettingsPage::_buildStepButton(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("step", true);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget* SettingsPage::_buildSatelliteLegend()
{
    auto* legend = new QWidget;
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : {QStringLiteral("FM Only"), QStringLiteral("With SSTV"), QStringLiteral("With SSDV")}) {
        auto* entry = new QHBoxLayout;
        entry->setSpacing(6);
        auto* dotLabel = new QLabel;
        auto* textLabel = new QLabel(text);
        _legendDots.append(dotLabel);
        _legendTexts.append(textLabel);
        entry->addWidget(dotLabel);
        entry->addWidget(textLabel);
        layout->addStretch();
        layout->addLayout(entry);
    }
    layout->addStretch();
    return legend;
}

QWidget* SettingsPage::_buildQuickActions()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* all = new QPushButton(QStringLiteral("Select All"));
    all->setObjectName(QStringLiteral("selectAll"));
    auto* none = new QPushButton(QStringLiteral("Select None"));
    none->setObjectName(QStringLiteral("selectNone"));
    connect(all, &QPushButton::clicked, this, [this] { _setAllSatellites(true); });
    connect(none, &QPushButton::clicked, this, [this] { _setAllSatellites(false); });
    layout->addStretch();
    layout->addWidget(all);
    layout->addWidget(none);
    layout->addStretch();
    return row;
}

QWidget* SettingsPage::_buildSatelliteCheckboxes()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(0);
    const int rows = int((_satelliteSelection.size() + 1) / 2);
    for (int i = 0; i < _satelliteSelection.size(); ++i) {
        const QString name = _satelliteSelection[i].first;
        auto* box = new CheckBox(name);
        box->setObjectName(Settings::satellite(name).key());
        QFont font = FontConstants::globalFontStyle().font;
        font.setPixelSize(name.size() < 26 ? 10 : 8);
        const bool pictures = SstvSatelliteData::hasSstv(name) || SstvSatelliteData::hasSsdv(name);
        font.setWeight(pictures ? QFont::DemiBold : QFont::Normal);
        box->setFont(font);
        connect(box, &CheckBox::toggled, this, [this, i](bool on) { _satelliteSelection[i].second = on; });
        _satelliteBoxes.append(box);
        layout->addWidget(box, i % rows, i / rows);
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

// A "- value/slider +" row. The page has two, which differ only in their
// names, bounds and the value they change.
QLayout* SettingsPage::_buildStepperRow(const QString& name, int min, int max, QLabel*& text, QSlider*& slider,
                                        double SettingsPage::*value, void (SettingsPage::*set)(double))
{
    auto* minus = _buildStepButton(name + QStringLiteral("Minus"), QStringLiteral("-"));
    auto* plus = _buildStepButton(name + QStringLiteral("Plus"), QStringLiteral("+"));
    connect(minus, &QPushButton::clicked, this, [this, min, value, set] {
        if (this->*value > min)
            (this->*set)(this->*value - 1);
    });
    connect(plus, &QPushButton::clicked, this, [this, max, value, set] {
        if (this->*value < max)
            (this->*set)(this->*value + 1);
    });
    text = new QLabel;
    text->setObjectName(name + QStringLiteral("Text"));
    text->setAlignment(Qt::AlignCenter);
    auto* s = new Slider(Qt::Horizontal);
    slider = s;
    s->setObjectName(name + QStringLiteral("Slider"));
    // The text above, value included, is what a screen reader says for it.
    text->setBuddy(s);
    s->setRange(min, max);
    connect(s, &QSlider::sliderMoved, this, [this, set](int v) { (this->*set)(v); });
    // Keyboard and page steps move the position, not the value, first.
    connect(s, &QSlider::actionTriggered, this, [this, s, set] { (this->*set)(s->sliderPosition()); });
    auto* middle = new QVBoxLayout;
    middle->addWidget(text);
    middle->addWidget(s);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(minus);
    row->addLayout(middle, 1);
    row->addWidget(plus);
    return row;
}

QWidget* SettingsPage::_buildMinPassAngleRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(_buildStepperRow(QStringLiteral("minPassAngle"), kMinAngle, kMaxAngle, _angleText, _angleSlider,
                                       &SettingsPage::_minPassAngle, &SettingsPage::_setMinPassAngle),
                      1);
    layout->addWidget(
        _buildInfoButton(QStringLiteral("Pass Angle Information"), &SettingsPage::_showMinAngleInfoDialog));
    return row;
}

QWidget* SettingsPage::_buildPassSourceSettings()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 8, 0, 0);
    _computeLocally = new CheckBox(QStringLiteral("Compute passes and positions on this computer"));
    _computeLocally->setObjectName(QStringLiteral("computePassesLocally"));
    connect(_computeLocally, &CheckBox::toggled, this, [this](bool on) { _computePassesLocally = on; });
    layout->addWidget(_computeLocally);
    auto* note = new QLabel(QStringLiteral(
        "Passes, map positions, ground tracks and Doppler are computed from orbital elements that N2YO sends once a "
        "day per satellite, instead of one N2YO request for every search and every map update. Works offline on "
        "the elements already fetched, or on an element file you load."));
    note->setObjectName(QStringLiteral("localPassesNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new ElementFileImport);
    return block;
}

QWidget* SettingsPage::_buildNotificationSettings()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    _notificationsSwitch = new ToggleSwitch(QStringLiteral("Enable Pass Notifications"));
    _notificationsSwitch->setObjectName(QStringLiteral("notificationsEnabled"));
    layout->addWidget(_notificationsSwitch);

    _notificationDetails = new QWidget;
    auto* details = new QVBoxLayout(_notificationDetails);
    details->setContentsMargins(0, 0, 0, 0);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addLayout(_buildStepperRow(QStringLiteral("minutes"), kMinMinutes, kMaxMinutes, _minutesText,
                                           _minutesSlider, &SettingsPage::_minutesBefore,
                                           &SettingsPage::_setMinutesBefore),
                          1);
    minutesRow->addWidget(
        _buildInfoButton(QStringLiteral("Alert Timing Information"), &SettingsPage::_showMinutesBeforeInfoDialog));
    details->addLayout(minutesRow);

    _sound = new CheckBox(QStringLiteral("Sound Notification"));
    _sound->setObjectName(QStringLiteral("soundEnabled"));
    _vibration = new CheckBox(QStringLiteral("Vibration Notification"));
    _vibration->setObjectName(QStringLiteral("vibrationEnabled"));
    connect(_sound, &CheckBox::toggled, this, [this](bool on) { _soundEnabled = on; });
    connect(_vibration, &CheckBox::toggled, this, [this](bool on) { _vibrationEnabled = on; });
    details->addWidget(_sound);
    details->addWidget(_vibration);
    auto* list = new QPushButton(QStringLiteral("View Scheduled Notifications"));
    list->setObjectName(QStringLiteral("viewScheduledNotifications"));
    list->setIcon(GlyphIcon::icon(QStringLiteral("notifications"), QColor::fromRgb(Shade::white)));
    connect(list, &QPushButton::clicked, this, &SettingsPage::_openScheduledNotifications);
    details->addWidget(list, 0, Qt::AlignLeft);
    layout->addWidget(_notificationDetails);

    connect(_notificationsSwitch, &ToggleSwitch::toggled, this, [this](bool on) {
        _notificationsEnabled = on;
        _notificationDetails->setVisible(on);
    });
    return block;
}

QWidget* SettingsPage::_buildGridHuntersSettings()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    _gridHuntingSwitch = new ToggleSwitch(QStringLiteral("Enable Grid Hunting"));
    _gridHuntingSwitch->setObjectName(QStringLiteral("gridHuntingEnabled"));
    connect(_gridHuntingSwitch, &ToggleSwitch::toggled, this, &SettingsPage::_setGridHuntingEnabled);
    layout->addWidget(_gridHuntingSwitch);

    _gridHuntingDetails = new QWidget;
    auto* details = new QVBoxLayout(_gridHuntingDetails);
    details->setContentsMargins(24, 0, 0, 0);
    _workedGrids = new CheckBox(QStringLiteral("Place Worked Grids on the Map"));
    _workedGrids->setObjectName(QStringLiteral("placeWorkedGrids"));
    _coverageCircles = new CheckBox(QStringLiteral("Place Coverage Circles (6000km & 7000km)"));
    _coverageCircles->setObjectName(QStringLiteral("placeCoverageCircles"));
    _gridLines = new CheckBox(QStringLiteral("Place Grid Lines on the Map"));
    _gridLines->setObjectName(QStringLiteral("placeGridLines"));
    connect(_workedGrids, &CheckBox::toggled, this, [this](bool on) { _placeWorkedGrids = on; });
    connect(_coverageCircles, &CheckBox::toggled, this, [this](bool on) { _placeCoverageCircles = on; });
    connect(_gridLines, &CheckBox::toggled, this, [this](bool on) { _placeGridLines = on; });
    details->addWidget(_workedGrids);
    details->addWidget(_coverageCircles);
    details->addWidget(_gridLines);
    layout->addWidget(_gridHuntingDetails);
    return block;
}

QWidget* SettingsPage::_buildButtons()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* save = new QPushButton(QStringLiteral("Save Settings"));
    save->setObjectName(QStringLiteral("saveSettings"));
    save->setProperty("primary", true);
    auto* reset = new QPushButton(QStringLiteral("Reset to Defaults?"));
    reset->setObjectName(QStringLiteral("resetSettings"));
    reset->setProperty("primary", true);
    connect(save, &QPushButton::clicked, this, [this] { _saveSettings(); });
    connect(reset, &QPushButton::clicked, this, [this] { _resetToDefaults(); });
    layout->addWidget(save, 1);
    layout->addWidget(reset, 1);
    return row;
}

// --- State ----------------------------------------------------------------

void SettingsPage::_setLoading(bool loading)
{
    _isLoading = loading;
    _views->setCurrentIndex(loading ? 0 : 1);
}

void SettingsPage::_setDarkMode(bool on)
{
    _darkMode = on;
    isDarkMode = on;
    // The root and the shell rebuild every page, this one included.
    ThemeNotifier().notify();
}

void SettingsPage::_setGridHuntingEnabled(bool on)
{
    _gridHuntingEnabled = on;
    if (!on) {
        _placeWorkedGrids = false;
        _placeCoverageCircles = false;
        _placeGridLines = false;
    }
    _showState();
}

void SettingsPage::_setAllSatellites(bool on)
{
    if (_isLoading)
        return;
    for (auto& entry : _satelliteSelection)
        entry.second = on;
    _showState();
}

void SettingsPage::_setMinPassAngle(double degrees)
{
    _minPassAngle = std::clamp(degrees, double(kMinAngle), double(kMaxAngle));
    _showState();
}

void SettingsPage::_setMinutesBefore(double minutes)
{
    _minutesBefore = std::clamp(minutes, double(kMinMinutes), double(kMaxMinutes));
    _showState();
}

void SettingsPage::_showState()
{
    for (int i = 0; i < _satelliteBoxes.size(); ++i)
        _satelliteBoxes[i]->setChecked(_satelliteSelection[i].second);
    _angleText->setText(QStringLiteral("Minimum Pass Angle: ") + degreesText(_minPassAngle));
    _angleSlider->setValue(int(std::round(_minPassAngle)));
    _angleSlider->setToolTip(degreesText(_minPassAngle));
    _minutesText->setText(QStringLiteral("Alert Minutes Before Pass: ") + minutesText(_minutesBefore));
    _minutesSlider->setValue(int(std::round(_minutesBefore)));
    _minutesSlider->setToolTip(minutesText(_minutesBefore));
    _computeLocally->setChecked(_computePassesLocally);
    _darkModeSwitch->setChecked(_darkMode);
    _notificationsSwitch->setChecked(_notificationsEnabled);
    _notificationDetails->setVisible(_notificationsEnabled);
    _sound->setChecked(_soundEnabled);
    _vibration->setChecked(_vibrationEnabled);
    _gridHuntingSwitch->setChecked(_gridHuntingEnabled);
    _gridHuntingDetails->setVisible(_gridHuntingEnabled);
    _workedGrids->setChecked(_placeWorkedGrids);
    _coverageCircles->setChecked(_placeCoverageCircles);
    _gridLines->setChecked(_placeGridLines);
}

void SettingsPage::_showMessage(const QString& text)
{
    MessageBar::showMessage(window(), text, kMessageSeconds);
}

QColor SettingsPage::_getSatelliteLabelColor(const QString& name)
{
    if (SstvSatelliteData::hasSstv(name))
        return sstvColor();
    if (SstvSatelliteData::hasSsdv(name))
        return ssdvColor();
    return ThemeColors::plainSatelliteColor();
}

// --- Loading, saving, resetting -------------------------------------------

QCoro::Task<> SettingsPage::_loadSettings()
{
    QPointer<SettingsPage> self(this);
    _setLoading(true);
    const bool opened = co_await SettingsStore::instance().open();
    if (!self)
        co_return;
    _setLoading(false);
    if (!opened) {
        _showMessage(QStringLiteral("Error loading settings: the settings could not be opened"));
        co_return;
    }
    _applyForm(SettingsForm::load());
    isDarkMode = _darkMode;
    _apiKey.input->setReadOnly(!_apiKeyFilled);
    co_await SettingsStore::instance().waitForCredentials();
    if (!self)
        co_return;
    _fillApiKey();
}

void SettingsPage::_fillApiKey()
{
    if (std::exchange(_apiKeyFilled, true))
        return;
    _apiKey.input->setText(Settings::n2yoApiKey.value());
    _apiKey.input->setReadOnly(false);
    _showCredentialsNote();
}

void SettingsPage::_showCredentialsNote()
{
    switch (SettingsStore::instance().credentials()) {
    case SettingsStore::Credentials::File:
        _credentialsNote->setText(QStringLiteral("No system keyring answered, so your API key is kept in Orbiqa's "
                                                 "settings file, readable only by your user account."));
        _credentialsNote->show();
        break;
    case SettingsStore::Credentials::Refused:
        _credentialsNote->setText(QStringLiteral("The system keyring is locked or refused access, so your API key "
                                                 "could not be read; saving leaves the stored key as it is. Unlock "
                                                 "the keyring to use it; the key is never kept in the settings file "
                                                 "instead."));
        _credentialsNote->show();
        break;
    case SettingsStore::Credentials::Loading:
    case SettingsStore::Credentials::Keyring: _credentialsNote->hide(); break;
    }
    _askKeyringAgain->setVisible(SettingsStore::instance().credentials() == SettingsStore::Credentials::Refused);
}

void SettingsPage::_applyForm(const SettingsForm& form)
{
    _callsign.input->setText(form.callsign);
    _gridLocation.input->setText(form.gridLocation);
    _email.input->setText(form.email);
    if (_apiKeyFilled)
        _apiKey.input->setText(form.apiKey);
    _minPassAngle = form.minPassAngle;
    _computePassesLocally = form.computePassesLocally;
    _minutesBefore = form.minutesBefore;
    _notificationsEnabled = form.notificationsEnabled;
    _soundEnabled = form.soundEnabled;
    _vibrationEnabled = form.vibrationEnabled;
    _gridHuntingEnabled = form.gridHuntingEnabled;
    _placeWorkedGrids = form.placeWorkedGrids;
    _placeCoverageCircles = form.placeCoverageCircles;
    _placeGridLines = form.placeGridLines;
    _darkMode = form.darkMode;
    for (auto& [name, enabled] : _satelliteSelection)
        enabled = form.satellitesEnabled.value(name, Settings::satellite(name).absent());
    _showState();
}

QString SettingsPage::_validateEmail(const QString& text) const
{
    return SettingsValidator::validateEmail(text);
}

QString SettingsPage::_validateApiKey(const QString& text) const
{
    return SettingsValidator::validateApiKey(text);
}

std::optional<QString> SettingsPage::_validateForm()
{
    // In the order of the page, so the first refusal is the highest one.
    const QList<QPair<Field*, QString>> checks{{&_email, _validateEmail(_email.input->text())},
                                               {&_apiKey, _validateApiKey(_apiKey.input->text())}};
    const Field* first = nullptr;
    QString firstMessage;
    for (const auto& [field, message] : checks) {
        field->error->setText(message);
        field->error->setVisible(!message.isEmpty());
        if (!message.isEmpty() && !first) {
            first = field;
            firstMessage = message;
        }
    }
    if (!first)
        return std::nullopt;
    // The save button is at the bottom, the fields at the top: bring the
    // refused field and its message into view, ready for typing.
    // The messages just shown change the layout: settle it before measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    _scroll->ensureWidgetVisible(first->error, 0, kErrorViewMargin);
    first->input->setFocus(Qt::OtherFocusReason);
    return firstMessage;
}

SettingsForm SettingsPage::_form() const
{
    SettingsForm form;
    form.email = _email.input->text();
    form.gridLocation = _gridLocation.input->text();
    form.callsign = _callsign.input->text();
    form.minPassAngle = _minPassAngle;
    form.computePassesLocally = _computePassesLocally;
    form.apiKey = _apiKey.input->text();
    for (const auto& [name, enabled] : _satelliteSelection)
        form.satellitesEnabled.insert(name, enabled);
    form.notificationsEnabled = _notificationsEnabled;
    form.soundEnabled = _soundEnabled;
    form.vibrationEnabled = _vibrationEnabled;
    form.minutesBefore = _minutesBefore;
    form.gridHuntingEnabled = _gridHuntingEnabled;
    form.placeWorkedGrids = _placeWorkedGrids;
    form.placeCoverageCircles = _placeCoverageCircles;
    form.placeGridLines = _placeGridLines;
    form.darkMode = _darkMode;
    return form;
}

QCoro::Task<> SettingsPage::_saveSettings()
{
    if (_isLoading)
        co_return;
    if (const std::optional<QString> refused = _validateForm()) {
        _showMessage(QStringLiteral("Error saving settings: ") + *refused);
        co_return;
    }
    QPointer<SettingsPage> self(this);
    _setLoading(true);
    // The form holds the stored key only once the keyring has answered.
    co_await SettingsStore::instance().waitForCredentials();
    if (!self)
        co_return;
    _fillApiKey();
    QString error;
    SettingsWriter::Outcome outcome = SettingsWriter::Outcome::NotSaved;
    try {
        outcome = co_await SettingsWriter::save(_form());
        if (outcome == SettingsWriter::Outcome::NotSaved)
            error = _writeFailure();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty())
        qCWarning(lcSettings) << "Settings not stored:" << error;
    if (!self)
        co_return;
    _setLoading(false);
    if (outcome == SettingsWriter::Outcome::SavedWithoutKey)
        _showMessage(QStringLiteral("Settings saved, but not the API key: the system keyring refused to store it"));
    else
        _showMessage(error.isEmpty() ? QStringLiteral("Settings saved successfully!")
                                     : QStringLiteral("Error saving settings: ") + error);
}

QString SettingsPage::_writeFailure()
{
    const SettingsStore& store = SettingsStore::instance();
    if (store.lastWriteError().isError())
        return store.lastWriteError().message();
    if (store.credentials() == SettingsStore::Credentials::Refused)
        return QStringLiteral("the system keyring refused to store the API key");
    return QStringLiteral("a setting could not be written");
}

QCoro::Task<> SettingsPage::_askForCredentialsAgain()
{
    QPointer<SettingsPage> self(this);
    co_await SettingsStore::instance().askForCredentialsAgain();
    // The key read now goes into the field unless the operator typed one meanwhile.
    if (self && _apiKey.input->text().isEmpty())
        _apiKey.input->setText(Settings::n2yoApiKey.value());
}

QCoro::Task<bool> SettingsPage::_showConfirmDialog()
{
    return ConfirmDialog::ask(this, QStringLiteral("Reset Settings"),
                              QStringLiteral("Are you sure you want to reset all settings to default values?"));
}

QCoro::Task<> SettingsPage::_resetToDefaults()
{
    if (_isLoading)
        co_return;
    QPointer<SettingsPage> self(this);
    const bool confirmed = co_await _showConfirmDialog();
    if (!self || !confirmed)
        co_return;
    _setLoading(true);
    for (Field* field : {&_callsign, &_gridLocation, &_email, &_apiKey})
        field->error->hide();
    // The reset empties the key too: nothing from the keyring may refill it.
    _apiKeyFilled = true;
    _apiKey.input->setReadOnly(false);
    _applyForm(SettingsForm{});

    QString error;
    try {
        // Empties the whole store first: reminders, request counter and the
        // first-launch flag go too.
        const bool reset = co_await SettingsWriter::reset();
        if (!reset)
            error = _writeFailure();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty())
        qCWarning(lcSettings) << "Settings not reset:" << error;
    if (!self)
        co_return;
    _setLoading(false);
    _showMessage(error.isEmpty() ? QStringLiteral("Settings reset to defaults and saved successfully!")
                                 : QStringLiteral("Error resetting settings: ") + error);
}

void SettingsPage::_openScheduledNotifications()
{
    Navigator::instance().open(Navigator::Destination::ScheduledNotifications);
}

// --- Help dialogs ---------------------------------------------------------

void SettingsPage::_showGridLocationInfoDialog()
{
    InfoDialog::present(this, QStringLiteral("grid_on"), QStringLiteral("Grid Location Format"),
                        {{QStringLiteral("place"), QStringLiteral("Maidenhead Locator (recommended)")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22ab34 or KN22AB34")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22ab (6-character)")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: KN22 (4-character)")},
                         {QStringLiteral("public"), QStringLiteral("Latitude/Longitude Coordinates")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: 42.0600, 24.0300")},
                         {QStringLiteral("check_circle"), QStringLiteral("✓ Valid: 40.7128, -74.0060")}});
}

void SettingsPage::_showApiInfoDialog()
{
    InfoDialog::present(
        this, QStringLiteral("satellite_alt"), QStringLiteral("Multi-Satellite Map Tracking"),
        {{QStringLiteral("vpn_key"), QStringLiteral("Satellites tracking & Predictions requires N2YO API key")},
         {QStringLiteral("card_giftcard"), QStringLiteral("Get your FREE N2YO API key from ") + kN2yoSite},
         {QStringLiteral("link"), QStringLiteral("Visit: ") + kN2yoApiPage},
         {QStringLiteral("speed"), QStringLiteral("Free tier: 1000 requests/day")},
         {QStringLiteral("bar_chart"),
          QStringLiteral("You will have n2yo API key hits indicator as a simple bar indicator on the App Bar")},
         {QStringLiteral("schedule"), QStringLiteral("API Hits indicator will reset UTC midnight as of what n2yo "
                                                     "servers do when resetting from their logs")}});
}

void SettingsPage::_showMinAngleInfoDialog()
{
    InfoDialog::present(
        this, QStringLiteral("architecture"), QStringLiteral("Minimum Pass Angle"),
        {{QStringLiteral("filter_alt"), QStringLiteral("Filters satellite passes by their maximum elevation angle")},
         {QStringLiteral("horizontal_rule"), QStringLiteral("0° = Horizon (all passes visible)")},
         {QStringLiteral("thumb_up"), QStringLiteral("30° = Good quality passes (recommended)")},
         {QStringLiteral("vertical_align_top"), QStringLiteral("90° = Only overhead passes")},
         {QStringLiteral("signal_cellular_alt"), QStringLiteral("Higher angles = better signal but fewer passes")}});
}

void SettingsPage::_showMinutesBeforeInfoDialog()
{
    InfoDialog::present(this, QStringLiteral("alarm"), QStringLiteral("Alert Timing"),
                        {{QStringLiteral("notifications"), QStringLiteral("How early to receive pass notifications")},
                         {QStringLiteral("timer"), QStringLiteral("5 mins = Quick setup time (recommended)")},
                         {QStringLiteral("hourglass_bottom"), QStringLiteral("15-30 mins = More preparation time")},
                         {QStringLiteral("schedule"), QStringLiteral("Maximum: 240 minutes (4 hours)")},
                         {QStringLiteral("settings_input_antenna"),
                          QStringLiteral("Gives you time to set up equipment and get ready")}});
}

// --- Look -----------------------------------------------------------------

void SettingsPage::rebuild()
{
    setStyleSheet(_styleSheet());
    for (SectionPanel* panel : _panels)
        panel->rebuild();
    for (int i = 0; i < _satelliteBoxes.size(); ++i) {
        CheckBox* box = _satelliteBoxes[i];
        const QString& name = _satelliteSelection[i].first;
        box->setTextColor(_getSatelliteLabelColor(name));
        box->setSideColor(ThemeColors::checkboxSideColor());
        box->setMarkerDot(SstvSatelliteData::hasSsdv(name) ? ssdvColor() : QColor());
    }
    const QList<QColor> legendColors{fmOnlyDotColor(), sstvColor(), ssdvColor()};
    const QList<QColor> legendTextColors{_getSatelliteLabelColor(QString()), sstvColor(), ssdvColor()};
    for (int i = 0; i < _legendDots.size(); ++i) {
        _legendDots[i]->setPixmap(dot(legendColors[i], 10));
        _legendTexts[i]->setStyleSheet(
            FontConstants::globalFontStyle().withSize(12).withColor(legendTextColors[i]).styleSheet());
    }
    for (CheckBox* box : {_computeLocally, _sound, _vibration, _workedGrids, _coverageCircles, _gridLines}) {
        box->setFont(FontConstants::globalFontStyle().withSize(13).withWeight(QFont::Normal).font);
        box->setTextColor(ThemeColors::textPrimary());
        box->setSideColor(ThemeColors::checkboxSideColor());
    }
    for (ToggleSwitch* toggle : {_darkModeSwitch, _notificationsSwitch, _gridHuntingSwitch})
        toggle->setTextColor(ThemeColors::textPrimary());
    for (IconButton* button : _iconButtons)
        button->setColor(ThemeColors::infoIconColor());
    const bool hidden = _apiKey.input->echoMode() == QLineEdit::Password;
    auto* reveal = _apiKey.input->findChild<QAction*>(QStringLiteral("revealApiKey"));
    reveal->setIcon(GlyphIcon::icon(hidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                    ThemeColors::textSecondary()));
    for (auto* button : findChildren<QPushButton*>()) {
        if (button->objectName() == QStringLiteral("saveSettings"))
            button->setIcon(GlyphIcon::icon(QStringLiteral("save"), QColor::fromRgb(Shade::white)));
        else if (button->objectName() == QStringLiteral("resetSettings"))
            button->setIcon(GlyphIcon::icon(QStringLiteral("restore"), QColor::fromRgb(Shade::white)));
    }
    update();
}

QString SettingsPage::_styleSheet() const
{
    const TextStyle base = FontConstants::globalFontStyle();
    const QColor text = ThemeColors::textPrimary();
    const QColor input = ThemeColors::inputBackgroundColor();
    const QColor border = ThemeColors::fieldBorderColor();
    const QColor button = ThemeColors::dialogButtonColor();
    const QColor primary = ThemeColors::primaryButtonColor();
    auto rgba = [](const QColor& c) {
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    return QStringLiteral(
               "QScrollArea#settingsScroll, QWidget#settingsForm { background: transparent; }"
               "QLabel { %1 }"
               "QLabel#fieldLabel { %2 }"
               "QLabel#emailError, QLabel#apiKeyError { %3 }"
               "QLabel#credentialsNote, QLabel#localPassesNote { %4 }"
               "QLineEdit { %5 background: %6; border: 1px solid %7; border-radius: 6px; padding: 0 8px; }"
               "QLineEdit:focus { border: 1px solid %8; }"
               "QPushButton { %9 background: %10; border: none; border-radius: 8px; padding: 6px 14px; }"
               "QPushButton:hover { background: %11; }"
               "QPushButton[step=\"true\"] { font-size: 18px; padding: 0; border-radius: 16px; }"
               "QPushButton[primary=\"true\"] { background: %12; padding: 10px; font-size: 15px; }"
               "QSlider::groove:horizontal { height: 4px; background: %13; border-radius: 2px; }"
               "QSlider::sub-page:horizontal { background: %8; border-radius: 2px; }"
               "QSlider::handle:horizontal { background: %8; width: 16px; margin: -6px 0; border-radius: 8px; }"
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
               "QScrollBar::handle:vertical { background: %13; border-radius: 3px; min-height: 30px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(base.withSize(13).withColor(text).styleSheet(), base.withSize(12).withColor(text).styleSheet(),
             base.withSize(11).withColor(ThemeColors::textError()).styleSheet(),
             base.withSize(11).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet(),
             base.withSize(13).withWeight(QFont::Normal).withColor(text).styleSheet(), rgba(input), border.name(),
             ThemeColors::accentColor().name(), base.withSize(13).styleSheet(), button.name(),
             button.lighter(115).name(), primary.name(), rgba(ThemeColors::textSecondary()));
}
