#pragma once

#include "n2yo/PassRecord.h"
#include "notifications/ScheduledNotification.h"
#include "passes/PassPageContext.h"

#include <QDateTime>
#include <QList>
#include <QScrollArea>

class PassCard;
class QVBoxLayout;

// The scrolling list of pass cards of a pass page. A new list replaces all
// cards; afterwards only the cards' countdowns and reminder bells change, so
// the list never rebuilds while it is shown. A scan of many satellites may
// bring a thousand passes: cards are built a slice at a time as the operator
// scrolls towards the end, and a tick brings only the cards in and near the
// view up to date (the others catch up as they scroll in), so neither the
// new list nor the countdown holds the window up.
class PassCardList : public QScrollArea
{
    Q_OBJECT
public:
    explicit PassCardList(QWidget* parent = nullptr);

    // `now` seeds the countdowns; `reminders` mark the passes that have one.
    void setPasses(const QList<PassRecord>& passes, const PassPageContext& page, const QDateTime& now,
                   const QList<ScheduledNotification>& reminders);
    void setReminders(const QList<ScheduledNotification>& reminders);

    // Brings the time-until texts of the cards in and near the view to
    // `now`; answers how many changed.
    int tick(const QDateTime& now);

    // The cards built so far, in list order.
    const QList<PassCard*>& cards() const { return _cards; }
    int passCount() const { return int(_passes.size()); }
    void rebuild();

    static constexpr int kSpacing = 6;
    // Cards built at a time.
    static constexpr int kSlice = 20;

Q_SIGNALS:
    void compassRequested(const PassRecord& record);
    void detailsRequested(const PassRecord& record, int index);
    void calendarRequested(const PassRecord& record);
    void reminderRequested(const PassRecord& record);
    void liveRequested(const PassRecord& record);

private:
    void _appendSlice();
    // Builds the next slice when the view nears the end of the built cards,
    // and brings the cards now in view up to date.
    void _onScrolled();
    int _refreshShown();

    QWidget* _content;
    QVBoxLayout* _layout;
    QList<PassCard*> _cards;
    QList<PassRecord> _passes;
    PassPageContext _page;
    QList<ScheduledNotification> _reminders;
    QDateTime _now;
};
