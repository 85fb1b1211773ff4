/*
 * Shows a pass page's cards in a scroll area, building them lazily in slices. setPasses stores the
 * passes, page, time and reminders, deletes the old cards and builds the first slice. Changes to
 * the scroll bar's range or value call _onScrolled, which appends a slice near the end and
 * refreshes the countdowns near the view. tick sets the time and runs the same refresh.
 */
#include "passes/ui/PassCardList.h"

#include "passes/ui/PassCard.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

PassCardList::PassCardList(QWidget* parent)
    : QScrollArea(parent),
      _content(new QWidget),
      _layout(new QVBoxLayout(_content))
{
    setAccessibleName(QStringLiteral("Passes"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(kSpacing);
    // The stretch stays the last layout item, so the cards pack at the top and new cards are
    // inserted just before it.
    _layout->addStretch(1);
    setWidget(_content);
    // Transparent, so the page's backdrop shows between the cards.
    viewport()->setAutoFillBackground(false);
    _content->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Queued: a new slice is laid out in the turn after the one that asked for it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &PassCardList::_onScrolled, Qt::QueuedConnection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PassCardList::_onScrolled);
}

void PassCardList::setPasses(const QList<PassRecord>& passes, const PassPageContext& page, const QDateTime& now,
                             const QList<ScheduledNotification>& reminders)
{
    _passes = passes;
    _page = page;
    _now = now;
    _reminders = reminders;
    // Deleting the card widgets also removes them from the layout.
    qDeleteAll(_cards);
    _cards.clear();
    _appendSlice();
    verticalScrollBar()->setValue(0);
}

void PassCardList::_appendSlice()
{
    // With 1000 passes and 20 cards built, end is 40. With 25 passes it is 25, so only 5 more are
    // built. Once every pass has a card, the method returns early.
    const qsizetype end = std::min(_passes.size(), _cards.size() + kSlice);
    if (_cards.size() >= end)
        return;
    // Updates are disabled so that inserting twenty cards causes one repaint instead of one per
    // card.
    _content->setUpdatesEnabled(false);
    for (qsizetype i = _cards.size(); i < end; ++i) {
        auto* card = new PassCard(_passes[i], int(i), _page, _now, _content);
        connect(card, &PassCard::compassRequested, this, &PassCardList::compassRequested);
        connect(card, &PassCard::detailsRequested, this, &PassCardList::detailsRequested);
        connect(card, &PassCard::liveRequested, this, &PassCardList::liveRequested);
        connect(card, &PassCard::calendarRequested, this, &PassCardList::calendarRequested);
        connect(card, &PassCard::reminderRequested, this, &PassCardList::reminderRequested);
        // Cards built in a later slice take their bell state from the current _reminders.
        card->setReminderActive(_page.hasReminder(card->record(), _reminders));
        _layout->insertWidget(_layout->count() - 1, card);
        _cards.append(card);
    }
    _content->setUpdatesEnabled(true);
}

void PassCardList::_onScrolled()
{
    const QScrollBar* bar = verticalScrollBar();
    // Builds more cards when the view is within one viewport height of the end. With a maximum of
    // 2000 and a 500-pixel viewport, that happens at a value of 1500 or more.
    if (_cards.size() < _passes.size() && bar->value() >= bar->maximum() - viewport()->height())
        _appendSlice();
    _refreshShown();
}

void PassCardList::setReminders(const QList<ScheduledNotification>& reminders)
{
    _reminders = reminders;
    for (PassCard* card : std::as_const(_cards))
        card->setReminderActive(_page.hasReminder(card->record(), _reminders));
}

int PassCardList::tick(const QDateTime& now)
{
    _now = now;
    return _refreshShown();
}

int PassCardList::_refreshShown()
{
    // Nothing is refreshed before a valid time has been set by setPasses or tick.
    if (!_now.isValid())
        return 0;
    // A screen above and below the view: a short scroll finds the texts current.
    const int height = viewport()->height();
    // The view covers value to value + height. The refresh window adds one more viewport height
    // above and one below.
    const int top = verticalScrollBar()->value() - height;
    const int bottom = verticalScrollBar()->value() + 2 * height;
    // A binary search for the first card whose bottom reaches the window. This works because the
    // layout stacks the cards in list order, so their y positions increase.
    const auto first = std::partition_point(_cards.cbegin(), _cards.cend(),
                                            [top](const PassCard* card) { return card->geometry().bottom() < top; });
    int changed = 0;
    // The loop stops at the first card that starts below the window.
    for (auto it = first; it != _cards.cend() && (*it)->y() <= bottom; ++it) {
        if ((*it)->updateCountdown(_now))
            ++changed;
    }
    return changed;
}

void PassCardList::rebuild()
{
    for (PassCard* card : std::as_const(_cards))
        card->rebuild();
}
