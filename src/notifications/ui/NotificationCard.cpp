/*
 * Builds one reminder card, in an on-screen form or an export form chosen by the variant. The
 * constructor grades the reminder against the previous one once and lays out two rows. The first
 * row holds chips for the name, elevation, quality, date and a live countdown. The second holds
 * columns for the compass path, AOS, LOS and duration, with radio details when defaults exist for
 * the satellite. Clicks on the delete button and the compass are forwarded as signals carrying the
 * reminder. Pointers to the chips, column labels and countdown are kept so updateCountdown and the
 * text accessors can use them later.
 */
#include "notifications/ui/NotificationCard.h"

#include "kit/Chip.h"
#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "notifications/ui/ReminderTexts.h"
#include "passes/ui/AzimuthCompass.h"
#include "passes/PassFormat.h"
#include "passes/PassQuality.h"
#include "kit/GlyphIcon.h"
#include "kit/RoundedPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This is the width of the conflict bar painted on the left edge; the layout's left margin
// includes it so the content never covers the bar.
constexpr int kBarWidth = 5;
const QColor kGreen100 = QColor::fromRgba(Shade::green100);
const QColor kGreen600 = QColor::fromRgba(Shade::green600);
const QColor kGreen700 = QColor::fromRgba(Shade::green700);
const QColor kRed100 = QColor::fromRgba(Shade::red100);
const QColor kRed700 = QColor::fromRgba(Shade::red700);
const QColor kBlue100 = QColor::fromRgba(Shade::blue100);
const QColor kWhite = QColor::fromRgba(Shade::white);

QString colorCss(const QColor& c)
{
    return StyleSheet::color(c);
}

QString textCss(int pixelSize, const QColor& color, bool bold)
{
    return StyleSheet::text(pixelSize, bold ? QFont::Bold : QFont::Medium, color);
}

}  // namespace

NotificationCard::NotificationCard(const ScheduledNotification& reminder, const ScheduledNotification* previous,
                                   int index, Variant variant, const QDateTime& now, QWidget* parent)
    : QWidget(parent),
      _reminder(reminder),
      _conflict(ReminderConflict::_detectConflict(previous, reminder)),
      _variant(variant)
{
    // Export cards get wider margins and may have a frame; the frame width is added to every
    // margin so the content stays inside the outline stroked in paintEvent.
    const int margin = _isExport() ? 12 : 4;
    const int frame = _isExport() ? ThemeColors::exportCardFrameWidth() : 0;
    auto* layout = new QVBoxLayout(this);
    // For example, an export card with a frame width of 2 gets a left margin of 5 + 12 + 2 = 19
    // and margins of 14 on the other sides.
    layout->setContentsMargins(kBarWidth + margin + frame, margin + frame, margin + frame, margin + frame);
    layout->setSpacing(_isExport() ? 10 : 4);
    layout->addWidget(_buildFirstRow(index, now));
    layout->addWidget(_buildSecondRow());
}

QLabel* NotificationCard::_chip(const QString& text, const QString& background, const QColor& textColor, int pixelSize)
{
    auto* chip = new Chip(text, FontConstants::globalFontStyle().withSize(pixelSize).withColor(textColor), background,
                          4, QStringLiteral("2px 6px"));
    // Chips are recorded in creation order, which is also the order they are laid out, so
    // chipTexts lists them left to right.
    _chips << chip;
    return chip;
}

QWidget* NotificationCard::_buildFirstRow(int index, const QDateTime& now)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    const QString quality = PassQuality::classOf(_reminder.maxElevation);
    const QString maxText = QStringLiteral("Max: ") + PassFormat::formatElevation(_reminder.maxElevation);
    const int size = _isExport() ? 12 : 10;

    if (_isExport()) {
        // Numbering starts at 1 for the reader, so index 0 shows as #1.
        layout->addWidget(
            _chip(u'#' + QString::number(index + 1), colorCss(QColor::fromRgba(Shade::reminderNumber)), kWhite, 13));
        layout->addWidget(
            _chip(_reminder.satelliteName,
                  StyleSheet::horizontalGradient(QColor::fromRgba(Shade::blue800), QColor::fromRgba(Shade::blue400)),
                  kWhite, 13));
    } else {
        layout->addWidget(_chip(_reminder.satelliteName, colorCss(ThemeColors::panelHeaderColor()),
                                ThemeColors::textPrimary(), size));
    }
    layout->addWidget(_chip(maxText, colorCss(kBlue100), QColor::fromRgba(Shade::systemBlue), size));
    layout->addWidget(_chip(quality, colorCss(PassQuality::color(quality)), PassQuality::textColor(quality), size));
    layout->addStretch(1);

    // The countdown is computed once for both forms, and its chip is the one updateCountdown
    // refreshes later.
    const QString countdown = ReminderTexts::timeUntilPass(_reminder.aosTime, now);
    if (_isExport()) {
        // Export dates are in UTC, matching the "UTC Time" chip after them; the screen form shows
        // local time and has no such label.
        layout->addWidget(_chip(ReminderTexts::formatDate(_reminder.aosTime.toUTC()), colorCss(kGreen600), kWhite, 11));
        _countdown = _chip(countdown, colorCss(kGreen600), kWhite, 11);
        layout->addWidget(_countdown);
        layout->addWidget(_chip(QStringLiteral("UTC Time"), colorCss(kGreen600), kWhite, 11));
        // The export form returns here, so it never gets a delete button.
        return row;
    }
    layout->addWidget(
        _chip(ReminderTexts::formatDate(_reminder.aosTime.toLocalTime()), colorCss(kGreen100), kGreen700, size));
    _countdown = _chip(countdown, colorCss(kGreen100), kGreen700, size);
    layout->addWidget(_countdown);

    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteReminder"));
    remove->setToolTip(QStringLiteral("Cancel this notification"));
    remove->setIcon(GlyphIcon::icon(QStringLiteral("delete"), kRed700, 12));
    remove->setIconSize(QSize(12, 12));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 4px; padding: 3px; }")
            .arg(colorCss(kRed100)));
    // The signal carries the card's whole stored reminder, not just its id.
    connect(remove, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(_reminder); });
    _delete = remove;
    layout->addWidget(remove);
    return row;
}

QWidget* NotificationCard::_buildSecondRow()
{
    // radio is empty when no defaults exist for this satellite name, and then the TX, RX, Mode and
    // Tone lines are left out.
    const auto radio = SatelliteDefaultsData::getDefaults(_reminder.satelliteName);
    const QDateTime aos = _isExport() ? _reminder.aosTime.toUTC() : _reminder.aosTime.toLocalTime();
    // LOS is derived from the AOS after conversion, so both times in the card are shown in the
    // same zone.
    const QDateTime los = ReminderConflict::_calculateLosTime(aos, _reminder.duration);

    QStringList aosLines{ReminderTexts::formatTime(aos), PassFormat::formatAzimuthWithDirection(_reminder.aosAzimuth)};
    QStringList losLines{ReminderTexts::formatTime(los), PassFormat::formatAzimuthWithDirection(_reminder.losAzimuth)};
    QStringList durationLines{_reminder.duration};
    if (radio) {
        aosLines << QStringLiteral("TX: ") + radio->txFreq;
        losLines << QStringLiteral("RX: ") + radio->rxFreq;
        durationLines << QStringLiteral("Mode: ") + radio->mode << QStringLiteral("Tone: ") + radio->tone;
    }

    _compass = new AzimuthCompass(_reminder.aosAzimuth, _reminder.losAzimuth, 30);
    // Only the screen form is tappable; the tapped connection below is made for both forms.
    _compass->setTappable(!_isExport());
    connect(_compass, &AzimuthCompass::tapped, this, [this] { Q_EMIT compassRequested(_reminder); });

    QWidget* row = new QWidget;
    // The export form places the columns on a bordered rounded panel, and the layout is attached
    // to whichever widget row ends up holding.
    if (_isExport()) {
        auto* panel = new RoundedPanel(8);
        panel->setFill(ThemeColors::panelBackgroundColor());
        panel->setBorder(ThemeColors::dialogBorderColor(), 1);
        row = panel;
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(_isExport() ? QMargins(8, 6, 8, 6) : QMargins(0, 0, 0, 0));
    // Equal stretch factors give the four columns equal shares of the width.
    layout->addWidget(_column(QStringLiteral("Path"), _compass), 1);
    layout->addWidget(_column(QStringLiteral("AOS"), aosLines), 1);
    layout->addWidget(_column(QStringLiteral("LOS"), losLines), 1);
    layout->addWidget(_column(QStringLiteral("Duration"), durationLines), 1);
    return row;
}

QVBoxLayout* NotificationCard::_columnLayout(QWidget* column) const
{
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return layout;
}

QWidget* NotificationCard::_column(const QString& label, QWidget* content)
{
    auto* column = new QWidget;
    auto* layout = _columnLayout(column);
    auto* title = new QLabel(label);
    title->setStyleSheet(textCss(_isExport() ? 12 : 11, ThemeColors::reminderLabelColor(), true));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    return column;
}

QWidget* NotificationCard::_column(const QString& label, const QStringList& lines)
{
    // Plain text keeps values such as frequencies or duration text from being read as rich-text
    // markup.
    auto* text = new QLabel(lines.join(u'\n'));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignHCenter);
    text->setStyleSheet(textCss(_isExport() ? 12 : 11, ThemeColors::textPrimary(), false));
    // Labels are recorded in creation order, and the Path column does not pass through this
    // overload, so columnTexts gives AOS, LOS and Duration.
    _columnLabels << text;
    return _column(label, text);
}

void NotificationCard::updateCountdown(const QDateTime& now)
{
    const QString text = ReminderTexts::timeUntilPass(_reminder.aosTime, now);
    // Setting the text only when it differs avoids a relayout and repaint on every tick that
    // leaves the countdown unchanged.
    if (_countdown->text() != text)
        _countdown->setText(text);
}

QString NotificationCard::countdownText() const
{
    // _countdown is assigned in _buildFirstRow on both paths, so it is set by the end of
    // construction.
    return _countdown->text();
}

QStringList NotificationCard::chipTexts() const
{
    QStringList texts;
    for (const QLabel* chip : _chips)
        texts << chip->text();
    return texts;
}

QStringList NotificationCard::columnTexts() const
{
    QStringList texts;
    for (const QLabel* label : _columnLabels)
        texts << label->text();
    return texts;
}

void NotificationCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = _isExport() ? 12 : 8;
    const bool framed = _isExport() && ThemeColors::exportCardFrameWidth() > 0;
    // When framed, the box is inset by one pixel so more of the frame's stroke falls inside the
    // widget rather than being cut at its edge.
    const QRectF box = framed ? QRectF(rect()).adjusted(1, 1, -1, -1) : QRectF(rect());
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    p.fillPath(outline, ThemeColors::cardBackgroundColor());
    p.save();
    // Clipping to the rounded outline gives the square bar the card's rounded left corners; save
    // and restore drop the clip before the frame is stroked.
    p.setClipPath(outline);
    QColor bar = ReminderConflict::color(_conflict);
    // At 60% opacity the conflict colour is blended with the card background beneath it.
    bar.setAlphaF(0.6f);
    p.fillRect(QRectF(box.left(), box.top(), kBarWidth, box.height()), bar);
    p.restore();
    if (framed) {
        p.setPen(QPen(ThemeColors::exportCardFrameColor(), ThemeColors::exportCardFrameWidth()));
        p.drawPath(outline);
    }
}
