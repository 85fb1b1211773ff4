#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QDateTime>
#include <QList>
#include <QScrollArea>
#include <QSet>

class PassCard;
class QVBoxLayout;

// The scrolling list of pass cards of a pass page. A new list replaces all
// cards; afterwards only the cards' countdowns and reminder bells change, so
// the list never rebuilds while it is shown.
class PassCardList : public QScrollArea
{
    Q_OBJECT
public:
    explicit PassCardList(QWidget* parent = nullptr);

    // `now` seeds the countdowns; `reminderKeys` marks the passes with a reminder.
    void setPasses(const QList<PassRecord>& passes, const PassPageContext& page, const QDateTime& now,
                   const QSet<QString>& reminderKeys);
    void setReminderKeys(const QSet<QString>& keys);

    // Brings every card's time-until text to `now`; answers how many changed.
    int tick(const QDateTime& now);

    const QList<PassCard*>& cards() const { return _cards; }
    void rebuild();

    static constexpr int kSpacing = 6;

Q_SIGNALS:
    void compassRequested(const PassRecord& record);
    void detailsRequested(const PassRecord& record, int index);
    void calendarRequested(const PassRecord& record);
    void reminderRequested(const PassRecord& record);

private:
    QWidget* _content;
    QVBoxLayout* _layout;
    QList<PassCard*> _cards;
    PassPageContext _page;
};
