#include "passes/ui/PassCardList.h"

#include "passes/ui/PassCard.h"

#include <QScrollBar>
#include <QVBoxLayout>

PassCardList::PassCardList(QWidget* parent)
    : QScrollArea(parent),
      _content(new QWidget),
      _layout(new QVBoxLayout(_content))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(kSpacing);
    _layout->addStretch(1);
    setWidget(_content);
    // Transparent, so the page's backdrop shows between the cards.
    viewport()->setAutoFillBackground(false);
    _content->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void PassCardList::setPasses(const QList<PassRecord>& passes, const PassPageContext& page, const QDateTime& now,
                             const QSet<QString>& reminderKeys)
{
    _page = page;
    qDeleteAll(_cards);
    _cards.clear();
    _content->setUpdatesEnabled(false);
    for (qsizetype i = 0; i < passes.size(); ++i) {
        auto* card = new PassCard(passes[i], int(i), page, now, _content);
        connect(card, &PassCard::compassRequested, this, &PassCardList::compassRequested);
        connect(card, &PassCard::detailsRequested, this, &PassCardList::detailsRequested);
        connect(card, &PassCard::calendarRequested, this, &PassCardList::calendarRequested);
        connect(card, &PassCard::reminderRequested, this, &PassCardList::reminderRequested);
        _layout->insertWidget(_layout->count() - 1, card);
        _cards.append(card);
    }
    setReminderKeys(reminderKeys);
    _content->setUpdatesEnabled(true);
    verticalScrollBar()->setValue(0);
}

void PassCardList::setReminderKeys(const QSet<QString>& keys)
{
    for (PassCard* card : std::as_const(_cards)) {
        const auto key = _page.reminderKey(card->record());
        card->setReminderActive(key && keys.contains(*key));
    }
}

int PassCardList::tick(const QDateTime& now)
{
    int changed = 0;
    for (PassCard* card : std::as_const(_cards)) {
        if (card->updateCountdown(now))
            ++changed;
    }
    return changed;
}

void PassCardList::rebuild()
{
    for (PassCard* card : std::as_const(_cards))
        card->rebuild();
}
