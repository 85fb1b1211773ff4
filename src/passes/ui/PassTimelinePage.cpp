/*
 * Shows a list of passes as a timeline on a pushed page: an information strip (location, pass
 * count, satellite count and a four-class quality legend), then the chart or a "no passes" label,
 * plus a share action in the app bar. The share renders the whole chart as a PNG, writes it to the
 * temporary folder and hands it to `TemporaryShare`, which answers the message to show. While that
 * runs, `_isExporting` and the swap of the share button for a busy indicator block a second
 * export. `rebuild` restyles the strip and legend from the current theme. Opening the page first
 * removes stale timeline exports from the temporary folder.
 */
#include "passes/ui/PassTimelinePage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "kit/AppBar.h"
#include "kit/BusyIndicator.h"
#include "kit/IconButton.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "passes/PassTimelineTexts.h"
#include "passes/ui/TimelinePicture.h"
#include "passes/ui/TimelineView.h"
#include "platform/ExportFailure.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "platform/ui/TemporaryShare.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order here is the index order of `_legendSquares` and `_legendTexts` in `rebuild`. Each name
// is also the key passed to `ThemeColors` for the bar and border colours.
const QStringList legendClasses{QStringLiteral("Excellent"), QStringLiteral("Good"), QStringLiteral("Fair"),
                                QStringLiteral("Poor")};

// Long enough for the receiving program to have read the picture.
constexpr std::chrono::seconds deleteAfterSharing{15};

// A transparent background keeps the strip's labels from painting over what lies behind them.
QString labelStyle(const QColor& color, int size, QFont::Weight weight)
{
    return StyleSheet::text(size, weight, color) + QStringLiteral(" background: transparent;");
}

}  // namespace

// The same title text is passed for both title arguments. `_painter` is built from `_timeline`, so
// `_timeline` must be constructed first.
PassTimelinePage::PassTimelinePage(const QList<PassRecord>& passes, const QString& location, const QDateTime& startTime,
                                   const QDateTime& endTime, QWidget* parent)
    : PushedPage(PassTimelineTexts::title(startTime, endTime), PassTimelineTexts::title(startTime, endTime),
                 new ApiHitCounterBar, parent),
      _location(location),
      _timeline(passes, startTime, endTime),
      _painter(_timeline),
      _share(new IconButton(QStringLiteral("share"), QStringLiteral("Share Timeline"))),
      _busy(new BusyIndicator(20))
{
    // Only files that `isTimelineExport` accepts are considered, and they are judged against the
    // current time.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &PassTimelineTexts::isTimelineExport, Clock::now());

    _share->setObjectName(QStringLiteral("shareTimeline"));
    _busy->hide();
    appBar()->addAction(_share);
    appBar()->addAction(_busy);
    connect(_share, &IconButton::clicked, this, [this] { _exportTimeline(); });

    // The information strip: three figures, then the legend.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(12, 8, 12, 8);
    strip->setSpacing(18);
    // The satellite count is the number of timeline rows.
    const QList<std::pair<QString, QString>> figures{
        {QStringLiteral("Location"), _location},
        {QStringLiteral("Passes"), QString::number(_timeline.passCount())},
        {QStringLiteral("Satellites"), QString::number(_timeline.rows().size())},
    };
    for (const auto& [caption, value] : figures) {
        auto* item = new QVBoxLayout;
        item->setSpacing(0);
        // A caption and its value are appended together, so index i pairs them in
        // `informationTexts`.
        _captions.append(new QLabel(caption));
        _values.append(new QLabel(value));
        item->addWidget(_captions.last());
        item->addWidget(_values.last());
        strip->addLayout(item);
    }
    strip->addStretch(1);
    for (const QString& quality : legendClasses) {
        auto* square = new QLabel;
        square->setFixedSize(10, 10);
        _legendSquares.append(square);
        _legendTexts.append(new QLabel(quality));
        auto* entry = new QHBoxLayout;
        entry->setSpacing(4);
        entry->addWidget(square);
        entry->addWidget(_legendTexts.last());
        strip->addLayout(entry);
    }
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->setSpacing(0);
    bodyLayout()->addLayout(strip);

    // Only one of `_empty` and `_view` is created. `rebuild` checks each before using it.
    if (_timeline.rows().isEmpty()) {
        _empty = new QLabel(QStringLiteral("No passes to display"));
        _empty->setAlignment(Qt::AlignCenter);
        bodyLayout()->addWidget(_empty, 1);
    } else {
        _view = new TimelineView(_timeline, _painter);
        bodyLayout()->addWidget(_view, 1);
    }
    rebuild();
}

QStringList PassTimelinePage::informationTexts() const
{
    QStringList texts;
    // Each line pairs a caption with its value, for example "Passes: 12".
    for (qsizetype i = 0; i < _captions.size(); ++i)
        texts << _captions[i]->text() + QStringLiteral(": ") + _values[i]->text();
    return texts;
}

// ---- the export

void PassTimelinePage::_setExporting(bool exporting)
{
    // The share button and the busy indicator swap visibility, so at most one of them shows.
    _isExporting = exporting;
    _share->setVisible(!exporting);
    _busy->setVisible(exporting);
}

QCoro::Task<> PassTimelinePage::_exportTimeline()
{
    // A click that arrives while an export is running is ignored.
    if (_isExporting)
        co_return;
    QPointer<PassTimelinePage> self(this);
    _setExporting(true);
    // One turn of the event loop first, so the indicator is on screen while
    // the picture (up to a second for three days of fifty satellites) is drawn.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    // Awaiting a zero-length single-shot `QTimer` returns to the event loop once, so the busy
    // indicator gets painted before the blocking render.
    co_await turn;
    if (!self)
        co_return;
    try {
        // The whole chart, whatever the view shows; the ratio is lowered
        // only as far as keeps a long timeline's picture within bounds.
        const QByteArray png = TimelinePicture::renderPng(_timeline);
        // An empty picture is turned into a failure, which is reported by the catch below like any
        // other `ExportFailure`.
        if (png.isEmpty())
            throw ExportFailure(ExportFailure::Cause::NoImage);
        const QList<std::pair<QString, QByteArray>> files{{PassTimelineTexts::fileName(Clock::now()), png}};
        QStringList paths = TemporaryShare::writeFiles(files);
        QString text =
            PassTimelineTexts::shareText(_location, _timeline.startTime(), _timeline.endTime(), _timeline.passCount());
        QString subject = PassTimelineTexts::subject();
        TemporaryShare::Messages messages{QStringLiteral("Timeline shared successfully"),
                                          QStringLiteral("Export cancelled"),
                                          QStringLiteral("Sharing unavailable. File saved to: ")};
        QPointer<QWidget> anchor(this);
        // `shown` is empty when the page is gone by the time sharing ends.
        const std::optional<QString> shown = co_await TemporaryShare::share(
            std::move(paths), std::move(text), std::move(subject), std::move(messages), deleteAfterSharing, anchor);
        if (self && shown)
            _showMessage(*shown);
    } catch (const ExportFailure& failure) {
        // The failure is logged even when the page is gone, but the message is shown only while
        // the page still exists.
        qCWarning(lcPasses) << "Timeline picture not shared:" << failure.text();
        if (self)
            _showMessage(PassTimelineTexts::failureMessage(failure.text()));
    }
    // The page may have been destroyed during the share, so its widgets are touched only if it
    // still exists.
    if (!self)
        co_return;
    _setExporting(false);
    // Emitted after a share and after a failure alike, once the share button is back.
    Q_EMIT exportFinished();
}

void PassTimelinePage::_showMessage(const QString& text)
{
    MessageBar::showMessage(window(), text, 3);
    Q_EMIT messageShown(text);
}

// ---- the view

void PassTimelinePage::rebuild()
{
    PushedPage::rebuild();
    // The share icon sits on the app bar, so it is recoloured white on each rebuild.
    _share->setColor(QColor::fromRgb(Shade::white));
    const QColor text = ThemeColors::cardText();
    for (QLabel* caption : std::as_const(_captions))
        caption->setStyleSheet(labelStyle(ThemeColors::cardMutedText(), 10, QFont::Normal));
    for (QLabel* value : std::as_const(_values))
        value->setStyleSheet(labelStyle(text, 12, QFont::Bold));
    // Colours are looked up by class name, so a theme change recolours the legend squares to match
    // the bars.
    for (qsizetype i = 0; i < legendClasses.size(); ++i) {
        _legendSquares[i]->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2;")
                                             .arg(ThemeColors::timelineBarFill(legendClasses[i]).name(),
                                                  ThemeColors::timelineLegendBorder(legendClasses[i]).name()));
        _legendTexts[i]->setStyleSheet(labelStyle(text, 10, QFont::Normal));
    }
    // Each of `_empty` and `_view` is used only if it was created.
    if (_empty)
        _empty->setStyleSheet(labelStyle(text, 13, QFont::Normal));
    if (_view)
        _view->update();
}
