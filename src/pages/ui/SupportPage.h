/*
 * Declares the support request page: the operator's stored details, a free text and the flags that
 * tell whether the details are still loading or a send is in progress.
 */
#pragma once

#include "kit/PushedPage.h"

#include <QCoroTask>

class BusyIndicator;
class PageFooter;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SectionPanel;

// The support request: the operator's details, a free text, and "Send",
// which hands a prepared e-mail to the desktop's mail program.
class SupportPage : public PushedPage
{
    Q_OBJECT
public:
    explicit SupportPage(QWidget* parent = nullptr);

    void rebuild() override;
    bool isLoading() const { return _loading; }
    bool isSending() const { return _sending; }

    static QString _getCurrentUTCDateTime();
    // How long, in seconds, each message bar of this page stays up.
    static constexpr int kMessageSeconds = 2;

private:
    void _loadUserData();
    void _sendSupportRequest();
    void _setSending(bool sending);
    void _showMessage(const QString& text);
    QLabel* _addDetailRow(QGridLayout* rows, const QString& caption);

    // Shown as they are until _loadUserData replaces them from the settings.
    QString _email = QStringLiteral("Not provided");
    QString _callsign = QStringLiteral("Not provided");
    // Chooses the stacked view: true shows the spinner, false the form.
    bool _loading = true;
    bool _sending = false;

    QStackedWidget* _views;
    SectionPanel* _details;
    // One caption per detail row, in the same order as the grid rows.
    QList<QLabel*> _captions;
    QLabel* _emailValue = nullptr;
    QLabel* _callsignValue = nullptr;
    QLabel* _timeValue = nullptr;
    QPlainTextEdit* _request;
    QPushButton* _cancel;
    QPushButton* _send;
    BusyIndicator* _sendProgress;
    PageFooter* _footer;
};
