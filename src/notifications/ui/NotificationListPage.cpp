/*
 * Shows the stored reminders in a stacked view that switches between a busy indicator, an empty
 * message and a scrolling column of cards, and lets the operator cancel one or share the whole
 * list. _loadNotifications fetches the list asynchronously, then _buildCards recreates every card,
 * and a one-second timer refreshes their countdowns. _showState alone maps the loading flag,
 * exporting flag and count onto the title, visible view, banner, share button and veil, so every
 * change to those is followed by a call to it. Each coroutine holds a QPointer to the page and
 * returns after an await if the page was destroyed meanwhile.
 */
#include "notifications/ui/NotificationListPage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "kit/AppBar.h"
#include "kit/BusyIndicator.h"
#include "kit/ConfirmDialog.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/RoundedPanel.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "notifications/NotificationService.h"
#include "notifications/ui/NotificationCard.h"
#include "notifications/ui/NotificationExportLayout.h"
#include "notifications/ui/NotificationSharing.h"
#include "notifications/ui/ReminderTexts.h"
#include "passes/ui/CompassDialog.h"
#include "platform/ui/MessageBar.h"
#include "platform/ui/OffscreenRenderer.h"
#include "settings/Settings.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Indexes into _views; they must follow the order of the addWidget calls in the constructor.
constexpr int kLoadingView = 0;
constexpr int kEmptyView = 1;
constexpr int kListView = 2;
// Scale factor handed to OffscreenRenderer along with the export layout's width.
constexpr qreal kExportPixelRatio = 3.0;
// How long each MessageBar message stays, in seconds.
constexpr int kMessageSeconds = 3;

QString textCss(int pixelSize, const QColor& color, bool bold)
{
    return StyleSheet::text(pixelSize, bold ? QFont::Bold : QFont::Normal, color);
}

QLabel* glyphLabel(const QString& name, const QColor& color, int pixelSize)
{
    auto* label = new QLabel;
    label->setPixmap(GlyphIcon::pixmap(name, color, pixelSize));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The veil over the page while the picture export runs: black at 50 %.
class ExportingVeil : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the whole veil on each paint; the panel from _buildExportingVeil is laid out on top of
    // it.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ThemeColors::veilBackdropColor()); }
};

}  // namespace

NotificationListPage::NotificationListPage(QWidget* parent)
    : PushedPage(ReminderTexts::title(0), ReminderTexts::title(0), new ApiHitCounterBar, parent),
      _views(new QStackedWidget),
      _shareButton(new QToolButton),
      _shareMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("notificationListPage"));
    // The second string of each pair becomes the action's data and is the value _share dispatches
    // on, so menu wording can change without touching _share.
    const QList<std::pair<QString, QString>> entries{{QStringLiteral("Share as Image"), QStringLiteral("image")},
                                                     {QStringLiteral("Share as CSV"), QStringLiteral("csv")},
                                                     {QStringLiteral("Share as JSON"), QStringLiteral("json")},
                                                     {QStringLiteral("Send via Email"), QStringLiteral("email")}};
    for (const auto& [text, value] : entries) {
        QAction* action = _shareMenu->addAction(text);
        action->setData(value);
        // The entry string is copied into the lambda. The task returned by _share is not awaited
        // here.
        connect(action, &QAction::triggered, this, [this, entry = value] { _share(entry); });
    }
    _shareButton->setObjectName(QStringLiteral("shareNotifications"));
    _shareButton->setToolTip(QStringLiteral("Share the list"));
    _shareButton->setAccessibleName(_shareButton->toolTip());
    _shareButton->setMenu(_shareMenu);
    // InstantPopup opens the menu on a plain click instead of needing the arrow part.
    _shareButton->setPopupMode(QToolButton::InstantPopup);
    _shareButton->setAutoRaise(true);
    _shareButton->setIconSize(QSize(22, 22));
    // Hides the menu arrow so only the icon shows.
    _shareButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"));
    appBar()->addAction(_shareButton);

    // Added in the order kLoadingView, kEmptyView, kListView.
    _views->addWidget(_buildLoadingView());
    _views->addWidget(_buildEmptyView());
    _views->addWidget(_buildListView());
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(_views);
    // The veil is a child of the page rather than of the body layout, so resizeEvent can stretch
    // it over the whole page. It must exist before _showState runs, because that method uses
    // _veil, _veilText and _veilPanel.
    _veil = _buildExportingVeil();

    // Connected here but started only after a successful load.
    connect(&_countdown, &Timer::timeout, this, &NotificationListPage::_onCountdownTick);
    // _isLoading starts true, so this first call shows the busy indicator.
    _showState();
    _loadNotifications();
    // Each time the page opens, earlier CSV and PNG exports are cleared from the temporary folder.
    NotificationSharing::_cleanupOldTempFiles();
}

QList<NotificationCard*> NotificationListPage::cards() const
{
    // Searches all descendants of the list view by type. This returns an empty list while no cards
    // have been built.
    return _views->widget(kListView)->findChildren<NotificationCard*>();
}

QWidget* NotificationListPage::_buildLoadingView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new BusyIndicator(36, ThemeColors::infoIconColor()), 0, Qt::AlignCenter);
    return view;
}

QWidget* NotificationListPage::_buildEmptyView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->addStretch(1);
    layout->addWidget(glyphLabel(QStringLiteral("notifications_off"), QColor::fromRgba(Shade::grey400), 64));
    auto* title = new QLabel(QStringLiteral("No Scheduled Notifications"));
    title->setStyleSheet(textCss(16, QColor::fromRgba(Shade::grey600), true));
    auto* hint = new QLabel(QStringLiteral("Set notification alerts from pass results"));
    hint->setStyleSheet(textCss(12, QColor::fromRgba(Shade::grey500), false));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return view;
}

QWidget* NotificationListPage::_buildListView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // _showState later casts _banner's parent to RoundedPanel, so _banner must stay a direct child
    // of this panel.
    auto* banner = new RoundedPanel(8);
    banner->setFill(ThemeColors::panelHeaderColor());
    banner->setObjectName(QStringLiteral("banner"));
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(12, 8, 12, 8);
    bannerLayout->addWidget(glyphLabel(QStringLiteral("info"), ThemeColors::infoIconColor(), 18));
    _banner = new QLabel;
    bannerLayout->addWidget(_banner, 1);
    layout->addWidget(banner);

    auto* cards = new QWidget;
    // _buildCards empties and refills this layout on every load and rebuild.
    _cardsLayout = new QVBoxLayout(cards);
    _cardsLayout->setContentsMargins(0, 0, 0, 0);
    _cardsLayout->setSpacing(6);
    _scroll = new QScrollArea;
    _scroll->setAccessibleName(QStringLiteral("Scheduled notifications"));
    // Lets the cards widget follow the scroll area's width, so cards stretch with the page.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _scroll->setWidget(cards);
    layout->addWidget(_scroll, 1);
    return view;
}

QWidget* NotificationListPage::_buildExportingVeil()
{
    auto* veil = new ExportingVeil(this);
    veil->setObjectName(QStringLiteral("exportingVeil"));
    auto* layout = new QVBoxLayout(veil);
    auto* panel = new RoundedPanel(12);
    _veilPanel = panel;
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(24, 24, 24, 24);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(new BusyIndicator(36, ThemeColors::infoIconColor()), 0, Qt::AlignHCenter);
    _veilText = new QLabel;
    panelLayout->addWidget(_veilText, 0, Qt::AlignHCenter);
    layout->addWidget(panel, 0, Qt::AlignCenter);
    // Stays hidden until _setExporting(true) makes _showState show it.
    veil->hide();
    return veil;
}

void NotificationListPage::resizeEvent(QResizeEvent* event)
{
    PushedPage::resizeEvent(event);
    // Keeps the veil covering the whole page as it resizes.
    _veil->setGeometry(rect());
}

QCoro::Task<> NotificationListPage::_loadNotifications()
{
    QPointer<NotificationListPage> self(this);
    // Shows the loading view for the whole fetch.
    _isLoading = true;
    _showState();
    QList<ScheduledNotification> loaded;
    bool failed = false;
    try {
        loaded = co_await NotificationService::instance().getScheduledNotifications();
    } catch (...) {
        qCWarning(lcNotifications) << "Reminder list page not filled:" << currentExceptionText();
        failed = true;
    }
    // If the page was destroyed during the fetch, no member may be touched.
    if (!self)
        co_return;
    _isLoading = false;
    if (!failed) {
        _notifications = loaded;
        _buildCards();
        // Called after every successful load, including the reload after a cancel.
        _startCountdownTimer();
    }
    _showState();
}

void NotificationListPage::_buildCards()
{
    // Removes every item, including the trailing stretch from the previous build. widget() is null
    // for the stretch, and deleting null does nothing.
    while (QLayoutItem* item = _cardsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QDateTime now = Clock::now();
    for (qsizetype i = 0; i < _notifications.size(); ++i) {
        // The first card gets null; each later card gets its predecessor so it can colour its
        // conflict bar against it.
        const ScheduledNotification* previous = i > 0 ? &_notifications[i - 1] : nullptr;
        // One timestamp for all cards, so their countdowns agree when the list is first drawn.
        auto* card = new NotificationCard(_notifications[i], previous, int(i), NotificationCard::Variant::Screen, now);
        connect(card, &NotificationCard::deleteRequested, this,
                [this](const ScheduledNotification& r) { _deleteNotification(r); });
        connect(card, &NotificationCard::compassRequested, this, &NotificationListPage::_showCompassDialog);
        _cardsLayout->addWidget(card);
    }
    // The stretch keeps the cards packed at the top when they don't fill the scroll area.
    _cardsLayout->addStretch(1);
}

void NotificationListPage::_startCountdownTimer()
{
    _countdown.start(std::chrono::seconds(1));
}

void NotificationListPage::_onCountdownTick()
{
    // The timer keeps running while hidden or empty, but the ticks do nothing until the page is
    // visible with reminders.
    if (!isVisible() || _notifications.isEmpty())
        return;
    const QDateTime now = Clock::now();
    for (NotificationCard* card : cards())
        card->updateCountdown(now);
}

void NotificationListPage::_showState()
{
    const qsizetype count = _notifications.size();
    appBar()->setTitle(ReminderTexts::title(count));
    // Loading wins over the count. For example, three reminders while reloading still show the
    // busy indicator, and zero reminders after loading show the empty view.
    _views->setCurrentIndex(_isLoading ? kLoadingView : count == 0 ? kEmptyView : kListView);
    _banner->setText(ReminderTexts::activeNotifications(count));
    // Colours and styles are set again on each call, so a rebuild after a theme change picks them
    // up.
    static_cast<RoundedPanel*>(_banner->parentWidget())->setFill(ThemeColors::panelHeaderColor());
    _banner->setStyleSheet(textCss(13, ThemeColors::textPrimary(), true));
    // Hidden when there is nothing to share, and disabled while an export runs, so a second export
    // can't start over the first.
    _shareButton->setVisible(count > 0);
    _shareButton->setEnabled(!_isExporting);
    _shareButton->setIcon(_isExporting
                              ? GlyphIcon::icon(QStringLiteral("hourglass_empty"), QColor::fromRgba(Shade::grey500), 22)
                              : GlyphIcon::icon(QStringLiteral("share"), QColor::fromRgb(Shade::white), 22));
    _veilText->setText(ReminderTexts::exporting(count));
    _veilPanel->setFill(ThemeColors::veilPanelColor());
    _veilText->setStyleSheet(textCss(14, ThemeColors::veilTextColor(), true));
    _veil->setVisible(_isExporting);
    // Raising keeps the veil above the body widgets.
    _veil->raise();
}

void NotificationListPage::rebuild()
{
    PushedPage::rebuild();
    // Recreates the cards without fetching again, so they take the current theme.
    _buildCards();
    _showState();
}

void NotificationListPage::_setExporting(bool exporting)
{
    _isExporting = exporting;
    _showState();
}

void NotificationListPage::_showMessage(const QString& text)
{
    MessageBar::showMessage(this, text, kMessageSeconds);
}

QCoro::Task<> NotificationListPage::_share(QString entry)
{
    // An unknown entry does nothing.
    if (entry == u"image")
        co_await _exportNotificationsAsImage();
    else if (entry == u"csv")
        co_await _shareAsCsv();
    else if (entry == u"json")
        co_await _shareAsJson();
    else if (entry == u"email")
        co_await _shareViaEmail();
}

QCoro::Task<> NotificationListPage::_shareAsCsv()
{
    QPointer<NotificationListPage> self(this);
    // The list is copied into the call. A null optional means there is nothing to show.
    const auto message = co_await NotificationSharing::_shareAsCsv(_notifications, self.data());
    if (self && message)
        _showMessage(*message);
}

QCoro::Task<> NotificationListPage::_shareAsJson()
{
    QPointer<NotificationListPage> self(this);
    const auto message = co_await NotificationSharing::_shareAsJson(_notifications, self.data());
    if (self && message)
        _showMessage(*message);
}

QCoro::Task<> NotificationListPage::_shareViaEmail()
{
    QPointer<NotificationListPage> self(this);
    const auto message = co_await NotificationSharing::_shareViaEmail(_notifications, self.data());
    if (self && message)
        _showMessage(*message);
}

QCoro::Task<> NotificationListPage::_exportNotificationsAsImage()
{
    // Checked before the veil goes up, so an empty list never shows it.
    if (_notifications.isEmpty()) {
        _showMessage(QStringLiteral("No notifications to export"));
        co_return;
    }
    QPointer<NotificationListPage> self(this);
    // A snapshot, so a reload during the export can't change the picture or the count given to
    // shareImage.
    const QList<ScheduledNotification> reminders = _notifications;
    _setExporting(true);
    // Built off-screen and given a moment, as a layout inserted into the
    // window would get one to settle, before it is captured.
    auto render = OffscreenRenderer::renderOnce(std::make_unique<NotificationExportLayout>(reminders, Clock::now()),
                                                NotificationExportLayout::kWidth, kExportPixelRatio);
    // Page destruction during this wait is checked next, before members are used.
    co_await QCoro::sleepFor(500ms);
    if (!self)
        co_return;

    // Lifts the veil before the share sheet opens. It holds only the QPointer, because it may run
    // after the page is gone.
    auto beforeSharing = [self] {
        if (self)
            self->_setExporting(false);
    };
    const auto message = co_await NotificationSharing::shareImage(reminders.size(), render, beforeSharing, self.data());
    if (!self)
        co_return;
    // Cleared again because shareImage's failure path returns without calling beforeSharing.
    _setExporting(false);
    if (message)
        _showMessage(*message);
}

QCoro::Task<> NotificationListPage::_deleteNotification(ScheduledNotification reminder)
{
    QPointer<NotificationListPage> self(this);
    const int answer = co_await ConfirmDialog::choose(
        this, QStringLiteral("Cancel Notification"),
        QStringLiteral("Are you sure you want to cancel the notification for ") + reminder.satelliteName + u'?',
        QStringList(QStringLiteral("Delete")));
    // Only the first button, "Delete", gives 0; any other answer leaves the reminder in place.
    if (!self || answer != 0)
        co_return;
    co_await NotificationService::instance().cancelNotification(reminder.id);
    if (!self)
        co_return;
    // The whole list is reloaded rather than dropping one card, so conflict bars against each
    // card's predecessor are recomputed.
    co_await _loadNotifications();
    if (!self)
        co_return;
    // Uses the copied reminder, since its card no longer exists.
    _showMessage(QStringLiteral("Notification cancelled for ") + reminder.satelliteName);
}

void NotificationListPage::_showCompassDialog(const ScheduledNotification& reminder)
{
    CompassPassData pass;
    pass.aosAzimuth = reminder.aosAzimuth;
    pass.losAzimuth = reminder.losAzimuth;
    pass.maxElevation = reminder.maxElevation;
    pass.satelliteName = reminder.satelliteName;
    pass.passTime = reminder.aosTime;
    // The grid location is trimmed of surrounding spaces before it goes to the compass dialog.
    pass.gridLocation = Settings::defaultGridLocation.value().trimmed();
    CompassDialog::present(this, pass);
}
