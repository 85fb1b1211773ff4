/*
 * Assembles the settings tab. A stacked widget switches between a busy indicator and a scrolling
 * form of five sections, all editing the page's single SettingsForm. Construction shows the
 * default form, applies the styling, then starts loading. Loading, saving and resetting are
 * coroutines, and each checks a QPointer after every wait, because the page may be destroyed while
 * they wait. While _isLoading is set, the indicator is shown and save and reset requests are
 * ignored. Saving first validates and points the operator at the highest refused field. Only then
 * does it wait for the keyring and write.
 */
#include "settings/ui/SettingsPage.h"

#include "core/GlobalData.h"
#include "kit/BusyIndicator.h"
#include "kit/ConfirmDialog.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"
#include "platform/ui/MessageBar.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsValidator.h"
#include "settings/SettingsWriteReport.h"
#include "settings/ui/AdvancedSettingsSection.h"
#include "settings/ui/DefaultValuesSection.h"
#include "settings/ui/MySatellitesSection.h"
#include "settings/ui/RadioSettingsSection.h"
#include "settings/ui/SatelliteSelectionSection.h"
#include "settings/ui/TextFormField.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Room above a refused field's message for its input and caption.
constexpr int kErrorViewMargin = 70;
}  // namespace

// _views is parented to the page at once; _scroll gets its parent when it is added to the stack
// below.
SettingsPage::SettingsPage(QWidget* parent) : Page(parent), _views(new QStackedWidget(this)), _scroll(new QScrollArea)
{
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
    _formLayout = new QVBoxLayout(form);
    _formLayout->setContentsMargins(5, 5, 5, 5);
    _formLayout->setSpacing(12);

    // The sections, in the order of the page.
    _addSection(_defaults = new DefaultValuesSection(_form));
    _addSection(new SatelliteSelectionSection(_form));
    _addSection(new MySatellitesSection(_form));
    _addSection(new AdvancedSettingsSection(_form));
    _addSection(new RadioSettingsSection(_form));

    QWidget* buttons = _buildButtons();
    _formLayout->addWidget(buttons);
    _formLayout->addStretch();
    // Enter in a text field saves, as the button does.
    auto* save = buttons->findChild<QPushButton*>(QStringLiteral("saveSettings"));
    // This runs after every section exists, so it reaches each QLineEdit they built so far; fields
    // created later are not connected to the save button.
    for (QLineEdit* field : form->findChildren<QLineEdit*>())
        connect(field, &QLineEdit::returnPressed, save, &QPushButton::click);

    _scroll->setObjectName(QStringLiteral("settingsScroll"));
    _scroll->setAccessibleName(QStringLiteral("Settings"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidget(form);
    // Neither the viewport nor the form fills its background. Together with the style sheet's
    // transparent rule, this lets the page's background show through.
    _scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);

    _views->addWidget(loading);
    _views->addWidget(_scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_views);

    // Order matters: the sections first show the default form, rebuild styles them, and only then
    // does loading start.
    _showForm();
    rebuild();
    _loadSettings();
}

void SettingsPage::_addSection(SettingsSection* section)
{
    _sections.append(section);
    _formLayout->addWidget(section);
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
    // Index 0 is the loading view and 1 the scroll area, in the order the constructor added them.
    _views->setCurrentIndex(loading ? 0 : 1);
}

void SettingsPage::_showForm()
{
    for (SettingsSection* section : _sections)
        section->showForm();
}

void SettingsPage::_showMessage(const QString& text)
{
    // The message appears on the top-level window for kMessageSeconds, 3 seconds.
    MessageBar::showMessage(window(), text, kMessageSeconds);
}

// --- Loading, saving, resetting -------------------------------------------

QCoro::Task<> SettingsPage::_loadSettings()
{
    // self becomes null if the page is destroyed during a co_await. Each resumption checks it
    // before touching any member.
    QPointer<SettingsPage> self(this);
    _setLoading(true);
    const bool opened = co_await SettingsStore::instance().open();
    if (!self)
        co_return;
    _setLoading(false);
    // When opening fails, the form keeps what it already shows; the loading view was hidden just
    // before.
    if (!opened) {
        _showMessage(QStringLiteral("Error loading settings: the settings could not be opened"));
        co_return;
    }
    SettingsForm stored = SettingsForm::load();
    // The key comes once the keyring has answered, into its input.
    stored.apiKey = _form.apiKey;
    _form = stored;
    _showForm();
    // The global dark-mode flag follows the stored setting.
    isDarkMode = _form.darkMode;
    _defaults->holdApiKey();
    co_await SettingsStore::instance().waitForCredentials();
    if (!self)
        co_return;
    _defaults->fillApiKey();
}

std::optional<QString> SettingsPage::_validateForm()
{
    const QList<SettingsValidator::Refusal> refusals = SettingsValidator::validate(_form);
    // In the order of the page, so the first refusal is the highest one.
    TextFormField* first = nullptr;
    for (SettingsSection* section : _sections) {
        // Every section gets the whole refusal list. The loop visits all sections even after a
        // refused field is found, so each can show its own messages.
        TextFormField* refused = section->showRefusals(refusals);
        if (!first)
            first = refused;
    }
    if (!first)
        return std::nullopt;
    // The save button is at the bottom, the fields at the top: bring the
    // refused field and its message into view, ready for typing.
    // The messages just shown change the layout: settle it before measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The vertical margin of kErrorViewMargin, 70 pixels, keeps the caption and input above the
    // message in view too.
    _scroll->ensureWidgetVisible(first->error(), 0, kErrorViewMargin);
    first->input()->setFocus(Qt::OtherFocusReason);
    // The save reports this text: the message of the highest refused field.
    return first->error()->text();
}

QCoro::Task<> SettingsPage::_saveSettings()
{
    // Ignoring the request while loading or writing prevents a second write, or saving a form that
    // has not finished loading.
    if (_isLoading)
        co_return;
    if (const std::optional<QString> refused = _validateForm()) {
        _showMessage(SettingsWriteReport::failedSave(*refused));
        co_return;
    }
    QPointer<SettingsPage> self(this);
    _setLoading(true);
    // The form holds the stored key only once the keyring has answered.
    co_await SettingsStore::instance().waitForCredentials();
    if (!self)
        co_return;
    // fillApiKey runs only after the wait, so it sees the keyring's answer before the form is
    // written.
    _defaults->fillApiKey();
    const SettingsWriteReport::Saved saved = co_await SettingsWriteReport::save(_form);
    if (!self)
        co_return;
    // The page leaves the loading view only once the write has finished and the page still exists.
    _setLoading(false);
    _showMessage(saved.message);
}

QCoro::Task<> SettingsPage::_resetToDefaults()
{
    if (_isLoading)
        co_return;
    QPointer<SettingsPage> self(this);
    const bool confirmed =
        co_await ConfirmDialog::ask(this, QStringLiteral("Reset Settings"),
                                    QStringLiteral("Are you sure you want to reset all settings to default values?"));
    // If the dialog is cancelled, or the page is gone, the form is left as it was.
    if (!self || !confirmed)
        co_return;
    _setLoading(true);
    // With an empty list, no field has a refusal to show.
    for (SettingsSection* section : _sections)
        section->showRefusals({});
    // The reset empties the key too: nothing from the keyring may refill it.
    _defaults->releaseApiKey();
    // The defaults are shown before the stored reset is written, so the form shows them whatever
    // the write reports; the message then tells the outcome.
    _form = SettingsForm{};
    _showForm();

    const QString message = co_await SettingsWriteReport::reset();
    if (!self)
        co_return;
    _setLoading(false);
    _showMessage(message);
}

// --- Look -----------------------------------------------------------------

void SettingsPage::rebuild()
{
    // The page-wide style sheet goes first; each section's restyle then sets colours on its own
    // widgets.
    setStyleSheet(_styleSheet());
    for (SettingsSection* section : _sections)
        section->restyle();
    // The two primary buttons are found by object name, and their white icons are made again on
    // every rebuild.
    for (auto* button : findChildren<QPushButton*>()) {
        if (button->objectName() == QStringLiteral("saveSettings"))
            button->setIcon(GlyphIcon::icon(QStringLiteral("save"), QColor::fromRgb(Shade::white)));
        else if (button->objectName() == QStringLiteral("resetSettings"))
            button->setIcon(GlyphIcon::icon(QStringLiteral("restore"), QColor::fromRgb(Shade::white)));
    }
    update();
}
// Placeholders %1 to %14 are filled in order. %5 and %8 appear several times. Colours that may be
// translucent go through rgba(), because QColor::name() gives only red, green and blue.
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
               "QLabel[refusal=\"true\"] { %3 }"
               "QLabel#credentialsNote, QLabel#localPassesNote, QLabel#radioNote { %4 }"
               "QLineEdit, QComboBox { %5 background: %6; border: 1px solid %7; border-radius: 6px; padding: 0 8px; }"
               "QLineEdit:focus, QComboBox:focus { border: 1px solid %8; }"
               "QComboBox QAbstractItemView { %5 background: %14; selection-background-color: %8; }"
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
             button.lighter(115).name(), primary.name(), rgba(ThemeColors::textSecondary()),
             ThemeColors::cardBackgroundColor().name());
}
