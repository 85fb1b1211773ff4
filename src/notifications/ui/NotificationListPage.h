#pragma once

#include "core/Timer.h"
#include "notifications/ScheduledNotification.h"
#include "kit/PushedPage.h"

#include <QCoroTask>

class NotificationCard;
class QLabel;
class RoundedPanel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The pass reminders still to come, one card per reminder with a live
// countdown, opened from the settings page. The operator cancels reminders
// here and shares the list as a picture, CSV, JSON, or both files.
class NotificationListPage : public PushedPage
{
    Q_OBJECT
public:
    explicit NotificationListPage(QWidget* parent = nullptr);

    const QList<ScheduledNotification>& notifications() const { return _notifications; }
    bool isLoading() const { return _isLoading; }
    bool isExporting() const { return _isExporting; }
    QList<NotificationCard*> cards() const;
    // Reads the list anew (also done when the page opens).
    QCoro::Task<> _loadNotifications();

    void rebuild() override;

    // The share menu's entries run these; each shows its outcome.
    QCoro::Task<> _exportNotificationsAsImage();
    QCoro::Task<> _shareAsCsv();
    QCoro::Task<> _shareAsJson();
    QCoro::Task<> _shareViaEmail();
    QCoro::Task<> _deleteNotification(ScheduledNotification reminder);

    QToolButton* shareButton() const { return _shareButton; }
    Timer* countdownTimer() { return &_countdown; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _startCountdownTimer();
    void _onCountdownTick();
    void _showState();
    void _buildCards();
    QWidget* _buildLoadingView();
    QWidget* _buildEmptyView();
    QWidget* _buildListView();
    QWidget* _buildExportingVeil();
    void _setExporting(bool exporting);
    void _showMessage(const QString& text);
    QCoro::Task<> _share(QString entry);
    void _showCompassDialog(const ScheduledNotification& reminder);

    QList<ScheduledNotification> _notifications;
    bool _isLoading = true;
    bool _isExporting = false;
    Timer _countdown;

    QStackedWidget* _views;
    QLabel* _banner = nullptr;
    QVBoxLayout* _cardsLayout = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _veil = nullptr;
    RoundedPanel* _veilPanel = nullptr;
    QLabel* _veilText = nullptr;
    QToolButton* _shareButton;
    QMenu* _shareMenu;
};
