/*
 * Builds the contact-entry page: a ten-field form laid out two fields to a row, small buttons that
 * fill or clear some fields, and a statistics card for one year of the log. Every text change runs
 * _checkAllFieldsFilled, and _applyButtons turns that result, _justSaved and _editIndex into the
 * save button's text and enabled state and the visibility of "Cancel Edit". Saving validates the
 * form and then either stores a new record or, in edit mode, updates the record at _editIndex
 * against _editShown; both paths reload the statistics afterwards. startEditing enters edit mode
 * and _leaveEditMode ends it, each bumping _editGeneration so that a delayed close from an earlier
 * update is dropped. Each coroutine keeps a QPointer to the page and returns after an await if the
 * page was destroyed.
 */
#include "qso/ui/HomePage2.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "core/Clock.h"
#include "core/Scheduler.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "platform/ui/MessageBar.h"
#include "qso/QsoStorageManager.h"
#include "qso/ui/QsoStatisticsCard.h"
#include "qso/ui/QsoStatisticsExport.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Fixed height of every line edit of the form, set in the constructor.
constexpr int kInputHeight = 34;
// Long enough to read a path and the place of the fault in the file.
constexpr int kStorageMessageSeconds = 6;

// Fixed texts of one form field: the caption above it, the placeholder hint and the glyph name
// that rebuild() turns into the field's leading icon.
struct FieldText {
    const char16_t* label;
    const char16_t* hint;
    const char16_t* glyph;
};

// In the order of HomePage2::Field.
constexpr FieldText kFieldTexts[HomePage2::FieldCount] = {
    {u"Worked Callsign", u"e.g. ZZ0ZZZ", u"person"},
    {u"Worked GRID", u"e.g. KN22ab34", u"grid_on"},
    {u"UTC Date (YYYYMMDD)", u"e.g. 20250101", u"calendar_today"},
    {u"UTC Time (HH:MM:SS)", u"e.g. 14:30:00", u"access_time"},
    {u"Satellite", u"e.g. ISS", u"satellite_alt"},
    {u"Mode", u"e.g. FM", u"settings_input_antenna"},
    {u"TX Band", u"e.g. 2M", u"file_upload"},
    {u"TX Frequency", u"e.g. 145.990", u"call_made"},
    {u"RX Band", u"e.g. 70CM", u"file_download"},
    {u"RX Frequency", u"e.g. 437.800", u"call_received"},
};

// Wraps a null-terminated UTF-16 literal from kFieldTexts as a QString.
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The button is created without a parent and gets one when the constructor's layouts are installed
// on the page's widgets.
QPushButton* button(const QString& label, const QString& objectName)
{
    auto* b = new QPushButton(label);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

// The widgets are created first, then laid out, then connected. Only after that does the
// constructor style them through rebuild(), apply the initial button state, start the first
// statistics load and remove old export files.
HomePage2::HomePage2(QWidget* parent)
    : Page(parent),
      _heading(new QLabel(u"QSO Entry"_s)),
      _clearCallsign(new IconButton(u"clear"_s, u"Clear Callsign and Grid"_s)),
      _clock(new IconButton(u"schedule"_s, u"Current UTC date and time"_s)),
      _defaults(new IconButton(u"tune"_s, u"Fill satellite defaults"_s)),
      _save(button(u"Add QSO"_s, u"saveQso"_s)),
      _viewList(button(u"View LIST"_s, u"viewList"_s)),
      _clear(button(u"Clear"_s, u"clearForm"_s)),
      _cancelEdit(button(u"Cancel Edit"_s, u"cancelEdit"_s)),
      _notice(new QLabel),
      _card(new QsoStatisticsCard(QsoStatisticsCard::Kind::OnScreen)),
      _scroll(new QScrollArea)
{
    _heading->setObjectName(u"heading"_s);
    for (int i = 0; i < FieldCount; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(u"field%1"_s.arg(i));
        edit->setPlaceholderText(text(kFieldTexts[i].hint));
        edit->setFixedHeight(kInputHeight);
        // The action starts with an empty icon; rebuild() sets the real glyph. Because it is
        // appended in the same loop, _icons[i] belongs to _fields[i].
        _icons.append(edit->addAction(QIcon(), QLineEdit::LeadingPosition));
        _fields[i] = edit;
        _labels[i] = new QLabel(text(kFieldTexts[i].label));
        // The buddy moves focus to the field when the caption's mnemonic is used.
        _labels[i]->setBuddy(edit);
        _labels[i]->setObjectName(u"fieldLabel"_s);
        // Stays hidden until _validate finds this field empty; _checkAllFieldsFilled hides it
        // again once the field has text.
        _errors[i] = new QLabel(u"Required"_s);
        _errors[i]->setObjectName(u"fieldError"_s);
        _errors[i]->hide();
    }

    // Any name of the catalogue that holds the typed text, in catalogue order;
    // the operator's own satellites join as they are added.
    auto* names = new QStringListModel(SatelliteData::satelliteNames(), this);
    // The model is the context object, so this connection ends when the model is destroyed. The
    // list is reloaded whenever the satellite settings change.
    connect(&SatelliteSettingsNotifier(), &ChangeNotifier::changed, names,
            [names] { names->setStringList(SatelliteData::satelliteNames()); });
    auto* completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Contains-matching without regard to case: typing "iss" offers every name that holds "ISS"
    // anywhere, not only names that start with it.
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Keeps a long catalogue from opening a popup that covers the whole form.
    completer->popup()->setMaximumSize(300, 200);
    _fields[Satellite]->setCompleter(completer);

    // Each row of the form takes three grid rows: label, field, error. The
    // row buttons sit in columns of their own, so every field of a column
    // has the same width.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(2);
    // Columns 0 and 2 hold the fields and stretch equally. Columns 1 and 3 hold the small buttons
    // and keep the button's width even in rows without a button, so both field columns stay the
    // same width.
    form->setColumnStretch(0, 1);
    form->setColumnStretch(2, 1);
    form->setColumnMinimumWidth(1, IconButton::kSize);
    form->setColumnMinimumWidth(3, IconButton::kSize);
    // FieldCount / 2 gives five rows. For example, field 4 (Satellite) has row 2 and column 0, so
    // it sits in grid row 7, grid column 0, next to the defaults button placed at (7, 1). Likewise
    // Grid lands in grid row 1, column 2 beside the clear button, and Time lands in grid row 4,
    // column 2 beside the clock button.
    for (int row = 0; row < FieldCount / 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int i = row * 2 + column;
            form->addWidget(_labels[i], row * 3, column * 2);
            form->addWidget(_fields[i], row * 3 + 1, column * 2);
            form->addWidget(_errors[i], row * 3 + 2, column * 2);
        }
        // The error row keeps 6 pixels even while its error label is hidden, so the spacing
        // between rows does not jump when errors appear.
        form->setRowMinimumHeight(row * 3 + 2, 6);
    }
    form->addWidget(_clearCallsign, 1, 3);
    form->addWidget(_clock, 4, 3);
    form->addWidget(_defaults, 7, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    for (QPushButton* b : {_save, _viewList, _clear, _cancelEdit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // Matched by the QPushButton[primary="true"] rules of _styleSheet().
    _save->setProperty("primary", true);
    // Hidden until edit mode; after this, _applyButtons keeps its visibility in step with
    // _editIndex.
    _cancelEdit->hide();

    _notice->setObjectName(u"logNotice"_s);
    _notice->setWordWrap(true);
    // Lets the operator select the storage message, which can contain a file path.
    _notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _notice->hide();
    // Shown by _loadStatistics only when the statistics report that they loaded.
    _card->hide();

    auto* content = new QWidget;
    content->setObjectName(u"qsoContent"_s);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(_heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(_notice);
    layout->addWidget(_card);
    layout->addStretch(1);

    _scroll->setObjectName(u"qsoScroll"_s);
    _scroll->setAccessibleName(u"QSO Entry"_s);
    // The content widget is resized to the scroll area's width, so only vertical scrolling
    // appears.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scroll);

    for (QLineEdit* edit : _fields) {
        // textChanged also fires on setText, so the clock and defaults buttons update the save
        // button too. _setEntry blocks this signal on purpose.
        connect(edit, &QLineEdit::textChanged, this, &HomePage2::_checkAllFieldsFilled);
        // Enter saves as the button does, and only when it could.
        connect(edit, &QLineEdit::returnPressed, _save, &QPushButton::click);
    }
    connect(_clearCallsign, &IconButton::clicked, this, &HomePage2::_clearCallsignAndGrid);
    connect(_clock, &IconButton::clicked, this, &HomePage2::_fillCurrentDateTime);
    connect(_defaults, &IconButton::clicked, this, &HomePage2::_fillSatelliteDefaults);
    connect(_save, &QPushButton::clicked, this, &HomePage2::_addToQsoList);
    connect(_viewList, &QPushButton::clicked, this, &HomePage2::_viewQsoList);
    connect(_clear, &QPushButton::clicked, this, &HomePage2::_clearData);
    connect(_cancelEdit, &QPushButton::clicked, this, &HomePage2::cancelEditing);
    // The years come from the statistics the card currently shows. At the first or last available
    // year the helper gives no year, and the click does nothing.
    connect(_card, &QsoStatisticsCard::previousYearRequested, this, [this] {
        const auto year =
            QsoStatistics::_getPreviousAvailableYear(_card->statistics().availableYears, _card->statistics().year);
        if (year)
            _loadStatistics(*year);
    });
    connect(_card, &QsoStatisticsCard::nextYearRequested, this, [this] {
        const auto year =
            QsoStatistics::_getNextAvailableYear(_card->statistics().availableYears, _card->statistics().year);
        if (year)
            _loadStatistics(*year);
    });
    connect(_card, &QsoStatisticsCard::exportRequested, this, &HomePage2::_exportStatisticsAsImage);
    // Depth 0 means the navigator is back at its root, so the list and any page opened from it
    // have been closed.
    connect(&Navigator::instance(), &Navigator::popped, this, [this] {
        // Back from the list (and whatever it opened): the log may have
        // changed there.
        if (_listOpen && Navigator::instance().depth() == 0) {
            _listOpen = false;
            _loadStatistics();
        }
    });

    // rebuild() must run after the field actions exist, because it sets their icons. _applyButtons
    // then starts with save disabled, since _allFieldsFilled is still false.
    rebuild();
    _applyButtons();
    _loadStatistics();
    _cleanupOldTempFiles();
}

HomePage2::~HomePage2() = default;

// ---- the form

void HomePage2::_checkAllFieldsFilled()
{
    // The save button needs every one of the ten fields to be non-empty. This method only hides
    // errors for filled fields and never shows them; showing errors is _validate's job. It leaves
    // _justSaved alone, so after a save, typing alone does not re-enable the button.
    bool all = true;
    for (int i = 0; i < FieldCount; ++i) {
        const bool filled = !_fields[i]->text().isEmpty();
        all = all && filled;
        if (filled)
            _errors[i]->hide();
    }
    _allFieldsFilled = all;
    _applyButtons();
}

void HomePage2::_fillCurrentDateTime()
{
    // Clock time converted to UTC, written as yyyyMMdd and HH:mm:ss to match the field hints.
    const QDateTime utc = Clock::now().toUTC();
    _fields[Date]->setText(utc.toString(u"yyyyMMdd"_s));
    _fields[Time]->setText(utc.toString(u"HH:mm:ss"_s));
}

void HomePage2::_fillSatelliteDefaults()
{
    // Surrounding spaces are dropped before the lookup. On an empty name or an unknown satellite,
    // only a message is shown and no field changes.
    const QString name = _fields[Satellite]->text().trimmed();
    if (name.isEmpty()) {
        _showMessage(u"Please enter a satellite name first"_s);
        return;
    }
    const std::optional<SatelliteDefaults> defaults = SatelliteDefaultsData::getDefaults(name);
    if (!defaults) {
        _showMessage(u"No defaults found for "_s + name);
        return;
    }
    // Only the mode and the four band and frequency fields are overwritten; callsign, grid, date,
    // time and the satellite name stay as typed.
    _fields[Mode]->setText(defaults->mode);
    _fields[TxBand]->setText(defaults->txBand);
    _fields[TxFreq]->setText(defaults->txFreq);
    _fields[RxBand]->setText(defaults->rxBand);
    _fields[RxFreq]->setText(defaults->rxFreq);
    _showMessage(u"Defaults loaded for "_s + name);
}

// Keeps the satellite, date and radio fields for the next station of the same pass. clear()
// already ran _applyButtons through textChanged while _justSaved was still true, so the call after
// resetting it is needed to re-enable saving.
void HomePage2::_clearCallsignAndGrid()
{
    _fields[Callsign]->clear();
    _fields[Grid]->clear();
    _justSaved = false;
    _applyButtons();
}

// Same reasoning as _clearCallsignAndGrid: _justSaved is reset after the clears, and the button
// state is applied once more.
void HomePage2::_clearData()
{
    for (QLineEdit* edit : _fields)
        edit->clear();
    _justSaved = false;
    _applyButtons();
}

// Marks every empty field, not just the first one, and only checks for emptiness; the format of
// the text is not checked here.
bool HomePage2::_validate()
{
    bool valid = true;
    for (int i = 0; i < FieldCount; ++i) {
        const bool empty = _fields[i]->text().isEmpty();
        _errors[i]->setVisible(empty);
        valid = valid && !empty;
    }
    return valid;
}

QsoEntry HomePage2::_entry() const
{
    // Field order of the form, which must match the member order that QsoEntry's initializer
    // expects.
    return {_fields[Callsign]->text(),  _fields[Grid]->text(),  _fields[Date]->text(),   _fields[Time]->text(),
            _fields[Satellite]->text(), _fields[Mode]->text(),  _fields[TxBand]->text(), _fields[TxFreq]->text(),
            _fields[RxBand]->text(),    _fields[RxFreq]->text()};
}

void HomePage2::_setEntry(const QsoEntry& entry)
{
    // Pointers to the entry's members in Field order, so texts[i] belongs to _fields[i].
    const std::array<const QString*, FieldCount> texts{&entry.callsign,  &entry.grid,  &entry.qsoDate, &entry.timeOn,
                                                       &entry.satellite, &entry.mode,  &entry.txBand,  &entry.txFreq,
                                                       &entry.rxBand,    &entry.rxFreq};
    for (int i = 0; i < FieldCount; ++i) {
        // The blocker silences textChanged for this field only, so _checkAllFieldsFilled does not
        // run ten times with a half-filled form. The caller sets the button state afterwards.
        const QSignalBlocker quiet(_fields[i]);
        _fields[i]->setText(*texts[i]);
        _errors[i]->hide();
    }
}

void HomePage2::_showStorageFailure(const QString& fallback)
{
    // An unreadable log or a missing record shows the storage's own text for six seconds. Any
    // other storage error is shown after the page's fallback, joined by ". ". With no error
    // recorded, only the fallback shows, for the default two seconds.
    const QsoLogError error = QsoStorageManager::instance().lastError();
    if (error.isUnreadableLog() || error.kind == QsoLogError::Kind::RecordNotFound)
        _showMessage(error.message(), kStorageMessageSeconds);
    else if (error.isError())
        _showMessage(fallback + u". "_s + error.message(), kStorageMessageSeconds);
    else
        _showMessage(fallback);
}

QCoro::Task<> HomePage2::_addToQsoList()
{
    if (!_validate())
        co_return;
    // The form's texts plus the operator's own callsign and grid from the settings.
    const QsoRecord values = _entry().record(Settings::defaultCallsign.value(), Settings::defaultGridLocation.value());
    QPointer<HomePage2> self(this);
    QsoStorageManager& storage = QsoStorageManager::instance();

    // New contact: the record gets the current local time as its timestamp. After a successful
    // save, _justSaved keeps the button disabled until a clear or a new entry.
    if (!_editIndex) {
        QsoRecord record = values;
        record.timestamp = QsoDateTime::fromDateTime(Clock::now().toLocalTime());
        // The page may be destroyed while storage works; self is checked before any member is
        // touched.
        const bool saved = co_await storage.saveQso(record);
        if (!self)
            co_return;
        if (!saved) {
            _showStorageFailure(u"Error saving QSO"_s);
            co_return;
        }
        _justSaved = true;
        _applyButtons();
        _showMessage(u"QSO added successfully!"_s);
        _loadStatistics();
        co_return;
    }

    // Index and shown record are copied before the await, because startEditing or cancelEditing
    // may change the members meanwhile.
    const int index = *_editIndex;
    const QsoRecord shown = _editShown;
    // The form's texts, including the operator's callsign and grid, go onto a copy of the record
    // as it was when editing started.
    const QsoRecord updated =
        shown.copyWith(values.callsign, values.satellite, values.qsoDate, values.timeOn, values.mode, values.grid,
                       values.txBand, values.txFreq, values.rxBand, values.rxFreq, values.myCallsign, values.myGrid);
    // The storage receives the record the page last saw, not just the index, so it can compare it
    // with what it holds at that position.
    const bool saved = co_await storage.updateQso(index, shown, updated);
    if (!self)
        co_return;
    if (!saved) {
        _showStorageFailure(u"Error updating QSO"_s);
        co_return;
    }
    _justSaved = true;
    // A second update of the same edit must find the record as it is now.
    _editShown = updated;
    _applyButtons();
    _showMessage(u"QSO updated successfully!"_s);
    _loadStatistics();
    // The operator reads the message on the edit before it closes.
    const int generation = _editGeneration;
    co_await Scheduler::sleep(1s);
    if (!self || generation != _editGeneration || !_editIndex)
        co_return;
    _leaveEditMode();
    Q_EMIT editFinished();
}

// ---- edit mode

void HomePage2::startEditing(int index, const QsoRecord& shown)
{
    // The increment drops any pending one-second close from an earlier update.
    ++_editGeneration;
    _editIndex = index;
    _editShown = shown;
    _setEntry(QsoEntry::fromRecord(shown));
    // As on a fresh edit page: the button waits for the first change.
    _allFieldsFilled = false;
    _justSaved = false;
    _applyButtons();
}

// Leaves edit mode without emitting editFinished, so the caller of startNew is not told an edit
// finished. Unlike startEditing, the button state comes from the filled texts.
void HomePage2::startNew(const QsoEntry& filled)
{
    if (_editIndex)
        _leaveEditMode();
    _setEntry(filled);
    _justSaved = false;
    _checkAllFieldsFilled();
}

// Does nothing outside edit mode. The form is emptied after leaving edit mode, so the save button
// ends as "Add QSO" and disabled.
void HomePage2::cancelEditing()
{
    if (!_editIndex)
        return;
    _leaveEditMode();
    _clearData();
    Q_EMIT editFinished();
}

// Clears the edited position and record and bumps the generation, so a close still waiting after
// an update finds a different generation and does nothing.
void HomePage2::_leaveEditMode()
{
    ++_editGeneration;
    _editIndex.reset();
    _editShown = {};
    _applyButtons();
}

void HomePage2::_applyButtons()
{
    // The label follows the mode. The button is enabled only when every field is filled and no
    // save has happened since the last clear or new entry. "Cancel Edit" shows only in edit mode.
    _save->setText(_editIndex ? u"Update QSO"_s : u"Add QSO"_s);
    _save->setEnabled(_allFieldsFilled && !_justSaved);
    _cancelEdit->setVisible(_editIndex.has_value());
}

// ---- the list

void HomePage2::_viewQsoList()
{
    // Lets the Navigator::popped handler in the constructor reload statistics once the operator
    // comes back.
    _listOpen = true;
    Navigator::instance().open(Navigator::Destination::QsoList);
}

// ---- statistics

QCoro::Task<> HomePage2::_loadStatistics(std::optional<int> year)
{
    QPointer<HomePage2> self(this);
    // The year is chosen in order: the explicit argument, else the year already shown, else the
    // current local year.
    const int requested = year.value_or(_selectedYear.value_or(Clock::now().toLocalTime().date().year()));
    const QList<QsoRecord> records = co_await QsoStorageManager::instance().loadQsos();
    if (!self)
        co_return;
    const QsoLogError error = QsoStorageManager::instance().lastError();
    // The statistics may settle on another year than the one requested; _selectedYear keeps the
    // year they report, so later loads and year steps start from it.
    const QsoYearStatistics statistics = QsoStatistics::forYear(records, requested);
    _selectedYear = statistics.year;
    _statisticsLoaded = statistics.loaded;
    _card->setStatistics(statistics, Clock::now().toLocalTime().date());
    _card->setVisible(_statisticsLoaded);
    // The storage error is read after the load and shown in the notice; the notice is hidden when
    // there is no error.
    _notice->setText(error.isError() ? error.message() : QString());
    _notice->setVisible(error.isError());
    Q_EMIT statisticsReloaded();
}

QCoro::Task<> HomePage2::_exportStatisticsAsImage()
{
    // Refuses a second export while one is running, and any export before statistics have loaded.
    if (_exporting || !_statisticsLoaded)
        co_return;
    _exporting = true;
    _card->setExporting(true);
    QPointer<HomePage2> self(this);
    // A short pause after switching the card to its exporting state, so the event loop can process
    // that change before the export starts.
    co_await QCoro::sleepFor(100ms);
    if (!self)
        co_return;
    // A copy of the card's current statistics, moved into the export call.
    QsoYearStatistics statistics = _card->statistics();
    QPointer<QWidget> page(this);
    const std::optional<QString> message = co_await QsoStatisticsExport::share(std::move(statistics), page);
    if (!self)
        co_return;
    // If the page was destroyed during the export, the flags are not reset, because the page no
    // longer exists.
    _exporting = false;
    _card->setExporting(false);
    if (message)
        _showMessage(*message);
    Q_EMIT exportFinished();
}

void HomePage2::_cleanupOldTempFiles()
{
    QsoStatisticsExport::_cleanupOldTempFiles();
}

// ---- look

void HomePage2::_showMessage(const QString& text, int seconds)
{
    // Two seconds unless a caller asks for longer. The signal repeats the text for anyone
    // observing the page.
    MessageBar::showMessage(this, text, seconds);
    Q_EMIT messageShown(text);
}

// Reapplies every theme-dependent style: the stylesheet, the field glyphs in the secondary text
// color, the small buttons' color, white icons on the three main buttons, and the card's own look.
void HomePage2::rebuild()
{
    setStyleSheet(_styleSheet());
    const QColor glyph = ThemeColors::textSecondary();
    for (int i = 0; i < FieldCount; ++i)
        _icons[i]->setIcon(GlyphIcon::icon(text(kFieldTexts[i].glyph), glyph));
    for (IconButton* b : {_clearCallsign, _clock, _defaults})
        b->setColor(ThemeColors::textPrimary());
    _save->setIcon(GlyphIcon::icon(u"save"_s, QColor::fromRgb(Shade::white)));
    _viewList->setIcon(GlyphIcon::icon(u"list"_s, QColor::fromRgb(Shade::white)));
    _clear->setIcon(GlyphIcon::icon(u"clear_all"_s, QColor::fromRgb(Shade::white)));
    _card->rebuild();
    update();
}

QString HomePage2::_styleSheet() const
{
    const TextStyle base = FontConstants::globalFontStyle();
    const QColor text = ThemeColors::textPrimary();
    const QColor button = ThemeColors::secondaryButtonColor();
    const QColor primary = ThemeColors::primaryButtonColor();
    // %3, the error text style, is used twice: for the field errors and again for the log notice.
    return QStringLiteral(
               "QScrollArea#qsoScroll, QWidget#qsoContent { background: transparent; }"
               "QLabel#heading { %1 }"
               "QLabel#fieldLabel { %2 }"
               "QLabel#fieldError { %3 }"
               "QLabel#logNotice { %3 background: %4; border-radius: 8px; padding: 10px; }"
               "QLineEdit { %5 background: %6; border: 1px solid %7; border-radius: 6px; padding: 0 6px; }"
               "QLineEdit:focus { border: 1px solid %8; }"
               "QPushButton { %9 background: %10; border: none; border-radius: 8px; padding: 8px 16px; }"
               "QPushButton:hover { background: %11; }"
               "QPushButton[primary=\"true\"] { background: %12; }"
               "QPushButton[primary=\"true\"]:hover { background: %13; }"
               "QPushButton:disabled, QPushButton[primary=\"true\"]:disabled { background: %14; color: %15; }")
        .arg(base.withSize(18).withColor(text).styleSheet(), base.withSize(12).withColor(text).styleSheet(),
             base.withSize(11).withColor(ThemeColors::textError()).styleSheet(),
             StyleSheet::color(ThemeColors::panelBackgroundColor()),
             base.withSize(13).withWeight(QFont::Normal).withColor(text).styleSheet(),
             StyleSheet::color(ThemeColors::inputBackgroundColor()), StyleSheet::color(ThemeColors::fieldBorderColor()),
             StyleSheet::color(ThemeColors::accentColor()), base.withSize(13).styleSheet(), StyleSheet::color(button),
             StyleSheet::color(button.lighter(115)))
        .arg(StyleSheet::color(primary), StyleSheet::color(primary.lighter(115)),
             StyleSheet::color(ThemeColors::secondaryButtonColor().darker(140)),
             StyleSheet::color(ThemeColors::disabledButtonText()));
}
