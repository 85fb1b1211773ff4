/*
 * Builds one export card as a rounded panel holding a header row of chips and a gradient body with
 * a small compass beside a three-column grid of details. Every chip and detail is laid out and
 * also recorded as text in _chips and _details, in the order it appears. This lets chipTexts() and
 * detailTexts() mirror the card without reading the widgets back. Radio rows appear only when
 * defaults exist for the satellite's display name.
 */
#include "passes/ui/ExportPassCard.h"

#include "kit/Chip.h"
#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "n2yo/PassReader.h"
#include "passes/ui/AzimuthCompass.h"
#include "passes/PassFormat.h"
#include "passes/PassQuality.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* chip(const QString& text, const QColor& background, const QColor& foreground)
{
    // Chips use size 11 text in the given colour on the given background; the fixed size policy
    // keeps each chip at its own size instead of stretching across the row.
    auto* label = new Chip(text, FontConstants::globalFontStyle().withSize(11).withColor(foreground),
                           StyleSheet::color(background), 9, QStringLiteral("2px 8px"));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QColor labelColor()
{
    return ThemeColors::cardText();
}

QColor valueColor()
{
    return ThemeColors::cardMutedText();
}

QString azimuthText(std::optional<double> azimuth)
{
    return PassFormat::formatAzimuthWithDirection(azimuth);
}

// A value that keeps to its width and ends in an ellipsis when longer.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(const QString& text) : QLabel(text), _full(text)
    {
        // The ignored horizontal policy lets the grid make the label narrower than its text, which
        // gives elision room to act.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Elides from the kept full text, not the current one, so a label that grows wider again
        // shows more of it.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

}  // namespace

ExportPassCard::ExportPassCard(const PassRecord& record, int index, const PassPageContext& page, const QDateTime& now,
                               QWidget* parent)
    : RoundedPanel(12, parent)
{
    setFill(ThemeColors::cardBackgroundColor());
    // A frame is set only when the theme gives a positive width; otherwise the card has its fill
    // only.
    if (ThemeColors::exportCardFrameWidth() > 0)
        setBorder(ThemeColors::exportCardFrameColor(), ThemeColors::exportCardFrameWidth());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(_headerRow(record, index, page, now));
    layout->addWidget(_body(record, page));
}

QWidget* ExportPassCard::_headerRow(const PassRecord& record, int index, const PassPageContext& page,
                                    const QDateTime& now)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto add = [&](const QString& text, const QColor& background, const QColor& foreground) {
        layout->addWidget(chip(text, background, foreground));
        // Records each text in the order the widgets are added, so chipTexts() reads left to
        // right.
        _chips.append(text);
    };
    // index is zero-based: the first card reads Pass #1.
    add(QStringLiteral("Pass #") + QString::number(index + 1), ThemeColors::passNumberChipColor(),
        QColor::fromRgba(Shade::white));
    // The satellite chip appears only on Many Sats pages, and only when the page yields a
    // non-empty name.
    if (page.kind() == PassPageKind::ManySats) {
        const QString name = page.satelliteName(record);
        if (!name.isEmpty())
            add(name, QColor::fromRgba(Shade::green600), QColor::fromRgba(Shade::white));
    }
    const QString quality = PassQuality::classOf(PassReader::getMaxElevation(record));
    add(quality, PassQuality::color(quality), PassQuality::textColor(quality));
    // The stretch pushes the time-until and UTC chips to the right edge, while their recorded
    // order stays left to right.
    layout->addStretch(1);
    add(PassFormat::getTimeUntilPass(record, now), QColor::fromRgba(Shade::green100),
        QColor::fromRgba(Shade::green700));
    add(QStringLiteral("UTC Time"), QColor::fromRgba(Shade::blueGrey100), QColor::fromRgba(Shade::blueGrey800));
    return row;
}

void ExportPassCard::_addDetailRow(QGridLayout* grid, const QList<std::pair<QString, QString>>& items)
{
    // Each call appends its items as a new grid row, taking the grid's current row count as its
    // index; rows of two items leave the third column empty.
    const int row = grid->rowCount();
    for (qsizetype column = 0; column < items.size(); ++column) {
        const auto& [label, value] = items[column];
        auto* item = new QWidget;
        auto* itemLayout = new QHBoxLayout(item);
        itemLayout->setContentsMargins(0, 0, 0, 0);
        itemLayout->setSpacing(2);
        auto* labelWidget = new QLabel(label);
        labelWidget->setStyleSheet(StyleSheet::text(11, QFont::Bold, labelColor()));
        auto* valueWidget = new ElidedLabel(value);
        valueWidget->setStyleSheet(StyleSheet::text(11, QFont::Normal, valueColor()));
        itemLayout->addWidget(labelWidget);
        // Only the value stretches, so the bold label keeps its width and the value is the part
        // that elides.
        itemLayout->addWidget(valueWidget, 1);
        grid->addWidget(item, row, int(column));
        // Stored as label, space, value, for example "Max Elev: 45.3°".
        _details.append(label + QLatin1Char(' ') + value);
    }
}

QWidget* ExportPassCard::_body(const PassRecord& record, const PassPageContext& page)
{
    auto* body = new RoundedPanel(8);
    const auto [from, to] = ThemeColors::exportBodyGradient();
    body->setGradient(from, to);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(14);

    const PassReader::Azimuths azimuths = PassReader::getAosLosAzimuth(record);
    auto* path = new QWidget;
    auto* pathLayout = new QVBoxLayout(path);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(2);
    auto* pathLabel = new QLabel(QStringLiteral("Path"));
    pathLabel->setAlignment(Qt::AlignCenter);
    pathLabel->setStyleSheet(StyleSheet::text(10, QFont::Bold, labelColor()));
    pathLayout->addWidget(pathLabel);
    // The compass is 40 across, and the stretch below keeps it at the top of the column.
    pathLayout->addWidget(new AzimuthCompass(azimuths.aos, azimuths.los, 40), 0, Qt::AlignHCenter);
    pathLayout->addStretch(1);
    layout->addWidget(path);

    // Three equal columns, so that the values of every row line up.
    auto* details = new QWidget;
    auto* detailsLayout = new QGridLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setHorizontalSpacing(10);
    detailsLayout->setVerticalSpacing(4);
    for (int column = 0; column < 3; ++column)
        detailsLayout->setColumnStretch(column, 1);
    const auto start = PassReader::getPassStartText(record);
    const auto end = PassReader::getPassEndText(record);
    _addDetailRow(detailsLayout,
                  {{QStringLiteral("Date:"), PassFormat::formatDate(start)},
                   {QStringLiteral("Duration:"), PassFormat::getPassDuration(record)},
                   {QStringLiteral("Max Elev:"), PassFormat::formatElevation(PassReader::getMaxElevation(record))}});
    _addDetailRow(detailsLayout, {{QStringLiteral("AOS UTC:"), PassFormat::formatTimeUtc(start)},
                                  {QStringLiteral("LOS UTC:"), PassFormat::formatTimeUtc(end)}});
    _addDetailRow(detailsLayout, {{QStringLiteral("AOS Az:"), azimuthText(azimuths.aos)},
                                  {QStringLiteral("LOS Az:"), azimuthText(azimuths.los)}});
    // TX, RX, mode and tone rows are added only when defaults are found for the page's display
    // name of this record.
    if (const auto radio = SatelliteDefaultsData::getDefaults(page.displayName(record))) {
        _addDetailRow(detailsLayout, {{QStringLiteral("TX:"), radio->txFreq + QStringLiteral(" MHz")},
                                      {QStringLiteral("RX:"), radio->rxFreq + QStringLiteral(" MHz")}});
        _addDetailRow(detailsLayout, {{QStringLiteral("Mode:"), radio->mode}, {QStringLiteral("Tone:"), radio->tone}});
    }
    // The details grid takes all the width left over by the compass column.
    layout->addWidget(details, 1);
    return body;
}
