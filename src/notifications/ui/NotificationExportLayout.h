#pragma once

#include "notifications/ScheduledNotification.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

// The picture the list exports: a 600-pixel column on the theme's backdrop
// with a header (count and export date), one export card per reminder and a
// footer. Built as a top-level widget that is never shown, for
// OffscreenRenderer.
class NotificationExportLayout : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;

    NotificationExportLayout(const QList<ScheduledNotification>& reminders, const QDateTime& now);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _buildHeader(qsizetype count, const QDateTime& now);
    QWidget* _buildFooter();
};
