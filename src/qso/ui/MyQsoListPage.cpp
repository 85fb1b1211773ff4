/*
 * Shows the log as a filterable list of cards on a pushed page, with an app-bar menu for importing
 * and sharing. _loadQsos reads the whole log and hands it to both _filter and the model with every
 * position shown; each filter edit replaces only the shown positions. _showState derives the title
 * count, which of three stacked views is visible, the empty-view text, the action button and the
 * menu from _loading, _exporting and the model's counts. Edit and delete requests arrive as shown
 * rows and are mapped back to a position in the full log through _positionInLog. Coroutines hold a
 * QPointer to the page and stop if it was destroyed during an await.
 */
#include "qso/ui/MyQsoListPage.h"

#include "core/Clock.h"
#include "kit/AppBar.h"
#include "kit/BusyIndicator.h"
#include "kit/ConfirmDialog.h"
#include "kit/GlyphIcon.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "platform/ui/FilePicker.h"
#include "platform/ui/MessageBar.h"
#include "platform/ui/OffscreenRenderer.h"
#include "qso/AdifReader.h"
#include "qso/QsoImportFile.h"
#include "qso/QsoJsonImport.h"
#include "qso/QsoStorageManager.h"
#include "qso/ui/QsoCardDelegate.h"
#include "qso/ui/QsoEditPage.h"
#include "qso/ui/QsoExportSheet.h"
#include "qso/ui/QsoListModel.h"
#include "qso/ui/QsoSharing.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <numeric>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Indices into _views, matching the order of addWidget calls in the constructor.
constexpr int loadingView = 0;
constexpr int emptyView = 1;
constexpr int cardsView = 2;
// Seconds per line of a message; _showMessage multiplies it by the number of lines.
constexpr int messageSeconds = 2;
// The exported image is rendered at twice the sheet's logical size.
constexpr qreal imagePixelRatio = 2.0;

// For example, 3 shown records give "QSO List (3)"; the count is of shown records, not of the
// whole log.
QString title(qsizetype shown)
{
    return u"QSO List ("_s + QString::number(shown) + u')';
}

}  // namespace

// The title reads "(0)" until the first load finishes and _showState sets the real count.
MyQsoListPage::MyQsoListPage(QWidget* parent)
    : PushedPage(title(0), title(0), new ApiHitCounterBar, parent),
      _callsignFilter(new QLineEdit),
      _satelliteFilter(new QLineEdit),
      _clearButton(new IconButton(u"clear"_s, u"Clear filters"_s)),
      _views(new QStackedWidget),
      _emptyText(new QLabel),
      _list(new QListView),
      _model(new QsoListModel(this)),
      _delegate(new QsoCardDelegate(this)),
      _actionButton(new QToolButton),
      _menu(new QMenu(this))
{
    setObjectName(u"qsoListPage"_s);
    _actionButton->setObjectName(u"qsoListActions"_s);
    _actionButton->setToolTip(u"Import and share"_s);
    _actionButton->setAccessibleName(_actionButton->toolTip());
    _actionButton->setMenu(_menu);
    _actionButton->setPopupMode(QToolButton::InstantPopup);
    _actionButton->setAutoRaise(true);
    _actionButton->setIconSize(QSize(22, 22));
    // The button's own menu arrow is hidden, leaving only the icon set by _showState.
    _actionButton->setStyleSheet(u"QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"_s);
    appBar()->addAction(_actionButton);

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(16, 12, 16, 4);
    _callsignFilter->setPlaceholderText(u"Filter by Callsign"_s);
    _satelliteFilter->setPlaceholderText(u"Filter by Satellite"_s);
    // No caption beside them: the hint is their name.
    for (QLineEdit* filter : {_callsignFilter, _satelliteFilter})
        filter->setAccessibleName(filter->placeholderText());
    filters->addWidget(_callsignFilter, 1);
    filters->addWidget(_satelliteFilter, 1);
    filters->addWidget(_clearButton);
    // textEdited fires for the operator's typing only. _clearFilters empties the fields in code,
    // so it calls _applyFilters itself.
    connect(_callsignFilter, &QLineEdit::textEdited, this, &MyQsoListPage::_applyFilters);
    connect(_satelliteFilter, &QLineEdit::textEdited, this, &MyQsoListPage::_applyFilters);
    connect(_clearButton, &IconButton::clicked, this, &MyQsoListPage::_clearFilters);

    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new BusyIndicator(36, ThemeColors::infoIconColor()), 0, Qt::AlignCenter);
    auto* empty = new QWidget;
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* inbox = new QLabel;
    inbox->setObjectName(u"inboxIcon"_s);
    inbox->setPixmap(GlyphIcon::pixmap(u"inbox"_s, QColor::fromRgba(Shade::grey400), 64));
    emptyLayout->addWidget(inbox, 0, Qt::AlignHCenter);
    _emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(_emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);

    _list->setModel(_model);
    _list->setAccessibleName(u"QSOs"_s);
    _list->setItemDelegate(_delegate);
    // Every card has the same height, so the view does not measure each row.
    _list->setUniformItemSizes(true);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are never selected; editing and deleting come through the delegate's signals, which
    // carry the row.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setMouseTracking(true);
    // The viewport and the list are transparent, so the page background shows between the cards.
    _list->viewport()->setAutoFillBackground(false);
    _list->setStyleSheet(u"QListView { background: transparent; }"_s);
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(16, 8, 16, 0);
    listLayout->addWidget(_list);
    connect(_delegate, &QsoCardDelegate::editRequested, this, &MyQsoListPage::_editQso);
    connect(_delegate, &QsoCardDelegate::deleteRequested, this, &MyQsoListPage::_showDeleteConfirmation);

    _views->addWidget(loading);
    _views->addWidget(empty);
    _views->addWidget(listPage);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addLayout(filters);
    bodyLayout()->addWidget(_views, 1);

    // The reload happens only when this page is again on top after an edit page it pushed, so the
    // cards show any change made there.
    connect(&Navigator::instance(), &Navigator::popped, this, [this] {
        if (_editorOpen && Navigator::instance().top() == this) {
            _editorOpen = false;
            _loadQsos();
        }
    });

    rebuild();
    // The first load starts at construction, and old temporary share files are removed.
    _loadQsos();
    QsoSharing::_cleanupOldTempFiles();
}

// allRecords is the whole log in loaded order; shownRecords is only the part that passes the
// filters.
const QList<QsoRecord>& MyQsoListPage::allRecords() const
{
    return _model->records();
}

QList<QsoRecord> MyQsoListPage::shownRecords() const
{
    return _model->shownRecords();
}

// Restyles the filter fields and empty text for the current theme, then refreshes the views and
// menu through _showState.
void MyQsoListPage::rebuild()
{
    PushedPage::rebuild();
    const QString fieldCss = u"QLineEdit { background: "_s + StyleSheet::color(ThemeColors::inputBackgroundColor()) +
                             u"; border: 1px solid "_s + StyleSheet::color(ThemeColors::fieldBorderColor()) +
                             u"; border-radius: 8px; padding: 6px 10px; "_s +
                             StyleSheet::text(14, QFont::Normal, ThemeColors::cardText()) + u" }"_s;
    _callsignFilter->setStyleSheet(fieldCss);
    _satelliteFilter->setStyleSheet(fieldCss);
    _emptyText->setStyleSheet(StyleSheet::text(15, QFont::Bold, ThemeColors::textSecondary()));
    _list->viewport()->update();
    _showState();
}

void MyQsoListPage::_fillMenu()
{
    // clear() deletes the actions the menu owns, and their connections go with them, so each call
    // starts fresh. Import is always offered; sharing is offered only while at least one record is
    // shown.
    _menu->clear();
    const auto add = [this](const QString& text, auto action) {
        QAction* entry = _menu->addAction(text);
        connect(entry, &QAction::triggered, this, action);
    };
    add(u"Import JSON"_s, [this] { _importFromJson(); });
    add(u"Import ADIF"_s, [this] { _importFromAdif(); });
    if (_model->shownCount() == 0)
        return;
    _menu->addSeparator();
    add(u"Share as Image"_s, [this] { _shareAsImage(); });
    add(u"Share as CSV"_s, [this] { _shareAsCsv(); });
    add(u"Share as JSON"_s, [this] { _shareAsJson(); });
    add(u"Send via Email"_s, [this] { _shareViaEmail(); });
    add(u"Export ADIF"_s, [this] { _shareAsAdif(); });
}

void MyQsoListPage::_showState()
{
    const int shown = _model->shownCount();
    appBar()->setTitle(title(shown));
    // Loading takes precedence. Once loaded, a log of 5 records with no filter match shows the
    // empty view with "No QSOs match your filters", and an empty log shows "No QSOs yet".
    _views->setCurrentIndex(_loading ? loadingView : shown == 0 ? emptyView : cardsView);
    _emptyText->setText(_model->records().isEmpty() ? u"No QSOs yet.\nStart logging your contacts!"_s
                                                    : u"No QSOs match your filters"_s);
    // While an image export runs, the button is disabled and shows an hourglass in place of the
    // menu icon.
    _actionButton->setEnabled(!_exporting);
    _actionButton->setIcon(_exporting ? GlyphIcon::icon(u"hourglass_empty"_s, QColor::fromRgba(Shade::grey500), 22)
                                      : GlyphIcon::icon(u"more_vert"_s, QColor::fromRgb(Shade::white), 22));
    _fillMenu();
}

void MyQsoListPage::_showMessage(const QString& text)
{
    // An import's skipped records are listed below its counts: each line
    // gets the time of a message of its own, so the reasons can be read.
    MessageBar::showMessage(this, text, messageSeconds * int(text.count(u'\n') + 1));
}

// The loading view shows during the read; the whole log replaces both the filter's copy and the
// model's.
QCoro::Task<> MyQsoListPage::_loadQsos()
{
    QPointer<MyQsoListPage> self(this);
    _loading = true;
    _showState();
    QList<QsoRecord> loaded = co_await QsoStorageManager::instance().loadQsos();
    if (!self)
        co_return;
    _filter.setRecords(loaded);
    // Positions 0 to n-1, so right after a load every record of the log is shown.
    QList<qsizetype> all(loaded.size());
    std::iota(all.begin(), all.end(), 0);
    _model->setRecords(std::move(loaded), std::move(all));
    _loading = false;
    _showState();
    const QsoLogError error = QsoStorageManager::instance().lastError();
    // Only an unreadable log is reported here; other storage states stay silent on load.
    if (error.isUnreadableLog())
        _showMessage(error.message());
}

void MyQsoListPage::_applyFilters()
{
    _model->setShown(_filter.shownPositions(_callsignFilter->text(), _satelliteFilter->text()));
    _showState();
}

void MyQsoListPage::_clearFilters()
{
    _callsignFilter->clear();
    _satelliteFilter->clear();
    _applyFilters();
}

// A record is found by callsign, date, time on and satellite together. The first match in log
// order wins, so two records equal in all four resolve to the earlier one. No match gives no
// position.
std::optional<int> MyQsoListPage::_positionInLog(const QsoRecord& record) const
{
    const QList<QsoRecord>& all = _model->records();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QsoRecord& r = all[i];
        if (r.callsign == record.callsign && r.qsoDate == record.qsoDate && r.timeOn == record.timeOn &&
            r.satellite == record.satellite)
            return int(i);
    }
    return std::nullopt;
}

// The row counts among shown records. It is bounds-checked, then mapped to its position in the
// whole log, and the edit page receives the log's own record at that position.
void MyQsoListPage::_editQso(int row)
{
    if (row < 0 || row >= _model->shownCount())
        return;
    const std::optional<int> index = _positionInLog(_model->shownRecord(row));
    if (!index)
        return;
    // However the edit page is left, the list then shows the log as it is.
    _editorOpen = true;
    Navigator::instance().push(new QsoEditPage(*index, _model->records()[*index]));
}

// The shown record is copied before the dialog, because the list may reload while the dialog is
// open. Answer 0 is the "Delete" choice; any other answer returns.
QCoro::Task<> MyQsoListPage::_showDeleteConfirmation(int row)
{
    if (row < 0 || row >= _model->shownCount())
        co_return;
    QPointer<MyQsoListPage> self(this);
    const QsoRecord shown = _model->shownRecord(row);
    const int answer = co_await ConfirmDialog::choose(
        this, u"Delete QSO"_s, u"Are you sure you want to delete this QSO?"_s, QStringList(u"Delete"_s));
    if (!self || answer != 0)
        co_return;
    co_await _deleteQso(shown);
}

// The record arrives by value, so it lives in the coroutine frame across the awaits. Its position
// is looked up again, since the log may have changed since the row was drawn.
QCoro::Task<> MyQsoListPage::_deleteQso(QsoRecord shown)
{
    QPointer<MyQsoListPage> self(this);
    const std::optional<int> index = _positionInLog(shown);
    if (!index)
        co_return;
    // The log's own record at that position: the storage manager checks
    // that it is still there before it deletes.
    const QsoRecord stored = _model->records()[*index];
    const bool deleted = co_await QsoStorageManager::instance().deleteQso(*index, stored);
    if (!self)
        co_return;
    if (!deleted) {
        const QsoLogError error = QsoStorageManager::instance().lastError();
        _showMessage(error.isError() ? u"Failed to delete QSO. "_s + error.message() : u"Failed to delete QSO"_s);
        co_return;
    }
    _showMessage(u"QSO deleted successfully"_s);
    // After a successful delete the whole log is reloaded, which also updates the title count and
    // the menu.
    co_await _loadQsos();
}

QCoro::Task<> MyQsoListPage::_importFromJson()
{
    // JSON and ADIF imports differ only in the picker's title, the file extension and the function
    // that parses the bytes.
    return _import(u"Select JSON file to import"_s, u"json"_s, &QsoJsonImport::read);
}

QCoro::Task<> MyQsoListPage::_importFromAdif()
{
    return _import(u"Select ADIF file to import"_s, u"adi"_s, &AdifReader::read);
}

// An empty path means the picker was cancelled. The steps then are: read the file, parse it into a
// batch, and stop with the batch's own message when it holds nothing to import.
QCoro::Task<> MyQsoListPage::_import(QString title, QString extension, QsoImportBatch (*read)(const QByteArray&))
{
    QPointer<MyQsoListPage> self(this);
    const QString path = co_await FilePicker::instance().pickFile(this, title, extension);
    if (!self || path.isEmpty())
        co_return;
    const QsoImportFile::Content file = QsoImportFile::read(path);
    if (!file.error.isEmpty()) {
        _showMessage(file.error);
        co_return;
    }
    const QsoImportBatch batch = read(file.bytes);
    const QString nothing = batch.nothingToImportMessage();
    if (!nothing.isEmpty()) {
        _showMessage(nothing);
        co_return;
    }
    // Only the parsed records go to storage; a storage error is reported and the list is left as
    // it was.
    const int added = co_await QsoStorageManager::instance().importQsos(batch.records);
    if (!self)
        co_return;
    const QsoLogError error = QsoStorageManager::instance().lastError();
    if (error.isError()) {
        _showMessage(u"Failed to import QSOs: "_s + error.message());
        co_return;
    }
    // The list is reloaded only when records were added. self is checked again because the reload
    // awaits too.
    if (added > 0)
        co_await _loadQsos();
    if (self)
        _showMessage(batch.importedMessage(added));
}

// Every share action sends only the records that pass the current filters. A message, if the share
// returns one, is shown only while the page still exists.
QCoro::Task<> MyQsoListPage::_shareFiles(Share share)
{
    QPointer<MyQsoListPage> self(this);
    const std::optional<QString> message = co_await share(_model->shownRecords(), self.data());
    if (self && message)
        _showMessage(*message);
}

QCoro::Task<> MyQsoListPage::_shareAsCsv()
{
    return _shareFiles(&QsoSharing::_shareAsCsv);
}

QCoro::Task<> MyQsoListPage::_shareAsJson()
{
    return _shareFiles(&QsoSharing::_shareAsJson);
}

QCoro::Task<> MyQsoListPage::_shareViaEmail()
{
    return _shareFiles(&QsoSharing::_shareViaEmail);
}

QCoro::Task<> MyQsoListPage::_shareAsAdif()
{
    return _shareFiles(&QsoSharing::_shareAsAdif);
}

QCoro::Task<> MyQsoListPage::_shareAsImage()
{
    // A second request is ignored while an image export is running.
    if (_exporting)
        co_return;
    const QList<QsoRecord> records = _model->shownRecords();
    if (records.isEmpty()) {
        _showMessage(u"No QSOs to export"_s);
        co_return;
    }
    QPointer<MyQsoListPage> self(this);
    _exporting = true;
    // _exporting switches the action button to its hourglass before rendering starts.
    _showState();
    // Built off-screen and given a moment, as a sheet inserted into the
    // window would get one to settle, before it is captured.
    auto render = OffscreenRenderer::renderOnce(std::make_unique<QsoExportSheet>(records, Clock::now()),
                                                QsoExportSheet::width, imagePixelRatio);
    co_await QCoro::sleepFor(500ms);
    if (!self)
        co_return;
    // Handed to shareImage so the action button can be restored from inside the share. The
    // callback checks self itself, because it may run after the page is gone.
    auto beforeSharing = [self] {
        if (self) {
            self->_exporting = false;
            self->_showState();
        }
    };
    const auto message = co_await QsoSharing::shareImage(records.size(), render, beforeSharing, self.data());
    if (!self)
        co_return;
    // Resets the flag again after sharing; this is harmless if the callback has already done so.
    _exporting = false;
    _showState();
    if (message)
        _showMessage(*message);
}
