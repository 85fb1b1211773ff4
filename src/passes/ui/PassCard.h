#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassCardModel.h"
#include "passes/PassPageContext.h"

#include <QWidget>

class AzimuthCompass;
class PassActionButton;

// One pass on a pass page: chips (number, satellite, maximum elevation,
// quality, time until AOS), the reminder, calendar, details and live view
// buttons, the small compass with AOS/LOS times and directions, date and
// duration, the satellite's radio details when known, and for a pass computed on this
// computer the age of the elements it came from. The card paints its texts
// itself, so a long list stays cheap to build, scroll and tick; the page
// decides what each action does by connecting the signals.
class PassCard : public QWidget
{
    Q_OBJECT
public:
    PassCard(const PassRecord& record, int index, const PassPageContext& page, const QDateTime& now,
             QWidget* parent = nullptr);

    const PassRecord& record() const { return _record; }
    int index() const { return _index; }
    const PassCardModel& model() const { return _model; }

    // Shows the reminder bell ringing (a reminder is stored for the pass) or empty.
    void setReminderActive(bool active);
    bool isReminderActive() const { return _reminderActive; }

    // Recomputes only the time-until text and repaints only its chip, when
    // the text changed. Answers whether it changed.
    bool updateCountdown(const QDateTime& now);
    QString timeUntilText() const { return _timeUntil; }

    // The chip texts from left to right, as shown.
    QStringList chipTexts() const;
    // The main row, radio row and element age texts, as shown (for tests and exports).
    QStringList detailTexts() const;
    bool isElementAgeStale() const { return _elementsStale; }

    // Re-reads the palette for the colours.
    void rebuild();

    AzimuthCompass* compass() const { return _compass; }
    PassActionButton* reminderButton() const { return _reminderButton; }
    PassActionButton* calendarButton() const { return _calendarButton; }
    PassActionButton* detailsButton() const { return _detailsButton; }
    PassActionButton* liveButton() const { return _liveButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void compassRequested(const PassRecord& record);
    void detailsRequested(const PassRecord& record, int index);
    void calendarRequested(const PassRecord& record);
    void reminderRequested(const PassRecord& record);
    void liveRequested(const PassRecord& record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PaintedChip {
        QString text;
        QColor background;
        QColor foreground;
        QRect rect;
    };

    QRect _panelRect() const;
    QRect _mainRowRect() const;
    QRect _radioRowRect() const;
    QRect _elementAgeRect() const;
    int _chipWidth(const QString& text) const;
    void _buildChips();
    void _placeChips();
    void _placeChildren();
    void _paintPanel(QPainter& p) const;
    void _paintMainRow(QPainter& p) const;
    void _paintRadioRow(QPainter& p) const;
    void _paintElementAge(QPainter& p) const;

    PassRecord _record;
    int _index;
    PassPageKind _pageKind;
    PassCardModel _model;
    QString _timeUntil;
    // Empty for passes from N2YO. Read when the card is built: a list lives
    // hours at most, the age moves by a tenth of a day in 2.4 hours.
    QString _elementAge;
    bool _elementsStale = false;
    bool _reminderActive = false;

    QList<PaintedChip> _chips;  // the time-until chip is the last
    QFont _chipFont;
    QFont _labelFont;
    QFont _valueFont;
    QFont _radioFont;

    AzimuthCompass* _compass;
    PassActionButton* _reminderButton;
    PassActionButton* _calendarButton;
    PassActionButton* _detailsButton;
    PassActionButton* _liveButton;
};
