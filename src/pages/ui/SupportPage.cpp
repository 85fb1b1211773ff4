/*
 * Shows the support request page: a stacked view with a busy indicator until the operator's stored
 * e-mail and callsign are read, then their details, a text box and Cancel and Send buttons. The
 * constructor builds the widgets, rebuild restyles them and refills the detail values, and
 * _loadUserData reads the settings and rebuilds. Send checks the text, shows a spinner on the
 * button, asks SupportRequest for a mailto link and hands it to the desktop. A message bar reports
 * the outcome, and on success the page closes after a second.
 */
#include "pages/ui/SupportPage.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "kit/BusyIndicator.h"
#include "kit/FontConstants.h"
#include "kit/PageFooter.h"
#include "kit/SectionPanel.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "pages/SupportRequest.h"
#include "platform/UrlLauncher.h"
#include "platform/ui/MessageBar.h"
#include "settings/Settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shown for each detail the settings hold no value for.
const QString kNotProvided = QStringLiteral("Not provided");
// Delay between a successful hand-off to the mail program and closing the page.
constexpr int kCloseDelayMs = 1000;
}  // namespace

SupportPage::SupportPage(QWidget* parent)
    : PushedPage(QStringLiteral("Support Page"), QStringLiteral("الدعم الفني"), new ApiHitCounterBar, parent),
      _views(new QStackedWidget),
      _details(new SectionPanel(QStringLiteral("Your Details"))),
      _request(new QPlainTextEdit),
      _cancel(new QPushButton(QStringLiteral("Cancel"))),
      _send(new QPushButton(QStringLiteral("Send"))),
      _sendProgress(new BusyIndicator(18, QColor::fromRgb(Shade::white), _send)),
      _footer(new PageFooter)
{
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setColumnStretch(1, 1);
    _details->contentLayout()->addLayout(rows);
    // Rows are numbered in call order, so these three calls fix the order on screen.
    _emailValue = _addDetailRow(rows, QStringLiteral("Email:"));
    _callsignValue = _addDetailRow(rows, QStringLiteral("Callsign:"));
    _timeValue = _addDetailRow(rows, QStringLiteral("UTC Time:"));

    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);

    _emailValue->setObjectName(QStringLiteral("emailValue"));
    _callsignValue->setObjectName(QStringLiteral("callsignValue"));
    _timeValue->setObjectName(QStringLiteral("utcTimeValue"));
    _request->setObjectName(QStringLiteral("request"));
    _request->setAccessibleName(QStringLiteral("Issue or inquiry"));
    _request->setPlaceholderText(QStringLiteral("Please describe your ISSUE or INQUIRY here..."));
    _cancel->setObjectName(QStringLiteral("cancel"));
    _send->setObjectName(QStringLiteral("send"));
    // The spinner is a child of the Send button and stays hidden until a send starts; _setSending
    // centres it over the button.
    _sendProgress->hide();
    connect(_cancel, &QPushButton::clicked, this, &SupportPage::close);
    connect(_send, &QPushButton::clicked, this, &SupportPage::_sendSupportRequest);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_send, 1);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(12, 12, 12, 0);
    contentLayout->setSpacing(12);
    contentLayout->addWidget(_details);
    contentLayout->addWidget(_request, 1);
    contentLayout->addLayout(buttons);

    // Index 0 is the loading view and index 1 the form; rebuild picks between them with _loading.
    _views->addWidget(loading);
    _views->addWidget(content);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(_views, 1);
    bodyLayout()->addWidget(_footer);
    // The first rebuild runs with _loading true and shows the spinner. _loadUserData then reads
    // the settings at once and rebuilds onto the form.
    rebuild();
    _loadUserData();
}

QLabel* SupportPage::_addDetailRow(QGridLayout* rows, const QString& caption)
{
    auto* captionLabel = new QLabel(caption);
    auto* value = new QLabel;
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The row is the number of captions added so far: the first call lands on row 0, the third on
    // row 2.
    const int row = int(_captions.size());
    rows->addWidget(captionLabel, row, 0);
    rows->addWidget(value, row, 1);
    _captions.append(captionLabel);
    return value;
}

QString SupportPage::_getCurrentUTCDateTime()
{
    // The clock is read on each call, so the UTC time on screen is that of the last rebuild, and
    // the time in the mail is that of the send.
    return SupportRequest::utcText(Clock::now().toUTC());
}

void SupportPage::_loadUserData()
{
    // stored() gives no value when the setting is unset, and the page then shows "Not provided".
    _email = Settings::defaultEmail.stored().value_or(kNotProvided);
    _callsign = Settings::defaultCallsign.stored().value_or(kNotProvided);
    _loading = false;
    rebuild();
}

void SupportPage::_sendSupportRequest()
{
    // A text of spaces only counts as empty; nothing is sent and the page stays open.
    if (_request->toPlainText().trimmed().isEmpty()) {
        _showMessage(QStringLiteral("Please enter your support request details"));
        return;
    }
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    _setSending(true);
    try {
        const QString address = Settings::supportEmail.value();
        const QString body = SupportRequest::body(_email, _callsign, _getCurrentUTCDateTime(), _request->toPlainText());
        const QUrl link = SupportRequest::mailtoUrl(address, body);
        // open is tried only when canOpen says yes, and a refusal from either ends in the same
        // message.
        if (UrlLauncher::canOpen(link) && UrlLauncher::open(link)) {
            _setSending(false);
            _showMessage(QStringLiteral("Opening email app..."));
            QTimer::singleShot(kCloseDelayMs, this, &SupportPage::close);
        } else {
            _setSending(false);
            _showMessage(QStringLiteral("Could not open email app"));
        }
    } catch (const std::exception& e) {
        // Any standard exception raised while the link is built or opened restores the buttons and
        // shows its text to the operator.
        qCWarning(lcPages) << "Support request not sent:" << e.what();
        _setSending(false);
        _showMessage(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
}

void SupportPage::_setSending(bool sending)
{
    _sending = sending;
    _cancel->setEnabled(!sending);
    _send->setEnabled(!sending);
    // The label is cleared while sending so that only the spinner shows on the button.
    _send->setText(sending ? QString() : QStringLiteral("Send"));
    // Centred from the button's size at this moment: with a 200 by 40 button and an 18 by 18
    // spinner, the spinner sits at (91, 11).
    _sendProgress->move((_send->width() - _sendProgress->width()) / 2, (_send->height() - _sendProgress->height()) / 2);
    _sendProgress->setVisible(sending);
}

void SupportPage::_showMessage(const QString& text)
{
    MessageBar::showMessage(window(), text, kMessageSeconds);
}

void SupportPage::rebuild()
{
    PushedPage::rebuild();
    _views->setCurrentIndex(_loading ? 0 : 1);
    _emailValue->setText(_email);
    _callsignValue->setText(_callsign);
    _timeValue->setText(_getCurrentUTCDateTime());
    _details->rebuild();
    const TextStyle base = FontConstants::globalFontStyle();
    for (QLabel* caption : _captions)
        caption->setStyleSheet(base.withSize(13).withColor(ThemeColors::textPrimary()).styleSheet());
    for (QLabel* value : {_emailValue, _callsignValue, _timeValue})
        value->setStyleSheet(
            base.withSize(13).withWeight(QFont::Normal).withColor(ThemeColors::textPrimary()).styleSheet());
    const QColor input = ThemeColors::inputBackgroundColor();
    _request->setStyleSheet(
        QStringLiteral("QPlainTextEdit { %1 background: rgba(%2, %3, %4, %5); border: 1px solid %6;"
                       " border-radius: 8px; padding: 6px; }")
            .arg(base.withSize(14).withWeight(QFont::Normal).withColor(ThemeColors::textPrimary()).styleSheet())
            .arg(input.red())
            .arg(input.green())
            .arg(input.blue())
            .arg(input.alpha())
            .arg(ThemeColors::dialogBorderColor().name()));
    const QColor cancel = ThemeColors::secondaryButtonColor();
    const QColor send = ThemeColors::primaryButtonColor();
    // Both buttons get the same height, cursor and sheet and differ only in colour;
    // DarkerWhenDisabled is what marks them as disabled while sending.
    for (auto [button, color] : {std::pair{_cancel, cancel}, std::pair{_send, send}}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            StyleSheet::filledButton(base.withSize(15), color, 8, {}, StyleSheet::Shift::DarkerWhenDisabled));
    }
    _footer->rebuild();
}
