#pragma once

#include "notifications/ReminderConflict.h"
#include "notifications/ScheduledNotification.h"

#include <QDateTime>
#include <QWidget>

class AzimuthCompass;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// One reminder of the list: a card with a bar on its left edge in the
// conflict colour against the previous reminder, chips (satellite, maximum
// elevation, quality, AOS date, countdown), and four columns: the small
// compass, AOS, LOS and duration, with the satellite's radio details where
// known. The export variant is the same card for the exported picture: with
// its place in the list, UTC times, larger texts and no delete button.
class NotificationCard : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Screen, Export };

    NotificationCard(const ScheduledNotification& reminder, const ScheduledNotification* previous, int index,
                     Variant variant, const QDateTime& now, QWidget* parent = nullptr);

    const ScheduledNotification& reminder() const { return _reminder; }
    ReminderConflict::Level conflict() const { return _conflict; }

    void updateCountdown(const QDateTime& now);
    QString countdownText() const;
    // What the chips and the four columns show, left to right.
    QStringList chipTexts() const;
    QStringList columnTexts() const;

    AzimuthCompass* compass() const { return _compass; }
    QAbstractButton* deleteButton() const { return _delete; }

Q_SIGNALS:
    void deleteRequested(const ScheduledNotification& reminder);
    void compassRequested(const ScheduledNotification& reminder);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _buildFirstRow(int index, const QDateTime& now);
    QWidget* _buildSecondRow();
    QWidget* _column(const QString& label, QWidget* content);
    QWidget* _column(const QString& label, const QStringList& lines);
    QLabel* _chip(const QString& text, const QString& background, const QColor& textColor, int pixelSize);
    QVBoxLayout* _columnLayout(QWidget* column) const;
    bool _isExport() const { return _variant == Variant::Export; }

    ScheduledNotification _reminder;
    ReminderConflict::Level _conflict;
    Variant _variant;
    QList<QLabel*> _chips;
    QList<QLabel*> _columnLabels;
    QLabel* _countdown = nullptr;
    AzimuthCompass* _compass = nullptr;
    QAbstractButton* _delete = nullptr;
};
