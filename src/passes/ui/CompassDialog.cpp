/*
 * Shows one pass on an enlarged compass in a modal frameless dialog, with buttons to save a
 * picture, share it or close. Beside the on-screen panel it builds a separate square export
 * widget, owned without a parent, with a UTC subtitle and a credit footer. Both exports pause,
 * render that widget to PNG, then either save it to the gallery or write a temporary file for the
 * share sheet. The _isExporting flag turns later clicks into no-ops and greys the save and share
 * glyphs until the export ends. Each coroutine holds a QPointer because the dialog may close while
 * it waits.
 */
#include "passes/ui/CompassDialog.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "kit/FontConstants.h"
#include "kit/RoundedWindowShape.h"
#include "kit/ThemeColors.h"
#include "passes/ui/CircleGlyphButton.h"
#include "passes/ui/CompassBackdrop.h"
#include "passes/ui/EnlargedCompass.h"
#include "passes/PassFormat.h"
#include "platform/KnownFolders.h"
#include "platform/ui/MessageBar.h"
#include "platform/ui/OffscreenRenderer.h"
#include "platform/PictureGallery.h"
#include "platform/ui/ShareSheet.h"
#include "kit/GlyphIcon.h"

#include <QCoroTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Room around the panel for its shadow (blur 20, spread 5).
constexpr int kShadowMargin = 26;
constexpr int kPanelRadius = 20;
constexpr int kPanelWidth = 360;  // 20 + the 320-pixel chart + 20

QColor titleColor()
{
    return ThemeColors::cardText();
}

QColor subtitleColor()
{
    return ThemeColors::cardSubtitleText();
}

// A one-line label that cuts its text with an ellipsis at `width`; the
// whole text stays in the tooltip.
QLabel* oneLineLabel(const QString& text, const TextStyle& style, int width, Qt::Alignment alignment)
{
    // Elision uses the style's own font metrics. The tooltip is set only when the text was
    // actually cut.
    auto* label = new QLabel(QFontMetrics(style.font).elidedText(text, Qt::ElideRight, width));
    label->setStyleSheet(style.styleSheet());
    label->setAlignment(alignment);
    if (label->text() != text)
        label->setToolTip(text);
    return label;
}

TextStyle titleStyle()
{
    return FontConstants::globalFontStyle().withSize(14).withWeight(QFont::Bold).withColor(titleColor());
}

TextStyle subtitleStyle()
{
    return FontConstants::globalFontStyle().withSize(11).withWeight(QFont::Medium).withColor(subtitleColor());
}

// The panel and the export picture each build their own painter from the same pass data.
EnlargedCompassPainter painterFor(const CompassPassData& pass)
{
    return EnlargedCompassPainter(pass.aosAzimuth, pass.losAzimuth, pass.maxElevation, pass.azElTime);
}

// Satellite names become part of file names: keep them inside the folder.
QString fileNamePart(QString name)
{
    // Only slashes and backslashes change; "A/B\C" becomes "A_B_C".
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    return name;
}

QString timestamp()
{
    // The timestamp has second resolution, so two exports of one satellite within the same second
    // get the same name.
    return Clock::now().toString(u"yyyyMMdd_HHmmss"_s);
}

}  // namespace

CompassDialog::CompassDialog(const CompassPassData& pass, QWidget* parent) : QDialog(parent), _pass(pass)
{
    // A frameless window with a translucent background leaves the shadow margin see-through, so
    // the rings drawn in paintEvent show around the panel.
    setModal(true);
    setWindowTitle(_pass.satelliteName);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    RoundedWindowShape::apply(this, kPanelRadius, QMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin));

    auto* panel = new CompassBackdrop(kPanelRadius);
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    auto* chart = new EnlargedCompass(painterFor(_pass), 320, 10);
    column->addWidget(chart, 0, Qt::AlignHCenter);
    // 20 pixels around the chart.
    column->insertSpacing(1, 20);
    // The bottom gap under the chart adds to the column's 10-pixel bottom margin.
    column->addSpacing(20);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    outer->addWidget(panel);

    // The export widget is built once, after _pass is set, because its labels read the pass. Every
    // export renders this same widget.
    _exportWidget = _buildExportWidget();
}

CompassDialog::~CompassDialog() = default;

// With WA_DeleteOnClose the dialog deletes itself when closed, so the returned pointer must not be
// used after that.
CompassDialog* CompassDialog::present(QWidget* parent, const CompassPassData& pass)
{
    auto* dialog = new CompassDialog(pass, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QString CompassDialog::subtitle() const
{
    // The screen shows local time, while exportSubtitle and the share text use UTC.
    return _pass.gridLocation + u" - "_s + PassFormat::formatDateTimeLocal(_pass.passTime);
}

QString CompassDialog::exportSubtitle() const
{
    return _pass.gridLocation + u" - "_s + PassFormat::formatDateTimeUtc(_pass.passTime);
}

QWidget* CompassDialog::_buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);

    _saveButton = new CircleGlyphButton(u"file_download"_s, Shade::green500, u"Save to gallery"_s);
    _shareButton = new CircleGlyphButton(u"file_upload"_s, Shade::blue500, u"Share"_s);
    _closeButton = new CircleGlyphButton(u"close"_s, Shade::red500, u"Close"_s);
    connect(_saveButton, &QAbstractButton::clicked, this, &CompassDialog::_downloadImage);
    connect(_shareButton, &QAbstractButton::clicked, this, &CompassDialog::_shareImage);
    connect(_closeButton, &QAbstractButton::clicked, this, &QDialog::reject);

    // The space left for the texts is 360 − 24 margins − 8 spacing − 3 × 28 buttons − 2 × 6 gaps =
    // 232 pixels.
    const int textWidth = kPanelWidth - 24 - 8 - 3 * CircleGlyphButton::kSide - 2 * 6;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(oneLineLabel(_pass.satelliteName, titleStyle(), textWidth, Qt::AlignLeft));
    texts->addWidget(oneLineLabel(subtitle(), subtitleStyle(), textWidth, Qt::AlignLeft));
    row->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (CircleGlyphButton* button : {_saveButton, _shareButton, _closeButton})
        buttons->addWidget(button);
    row->addLayout(buttons);
    return header;
}

std::unique_ptr<QWidget> CompassDialog::_buildExportWidget() const
{
    auto widget = std::make_unique<CompassBackdrop>(0);
    widget->setFixedSize(kExportSide, kExportSide);
    auto* column = new QVBoxLayout(widget.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, 10, 16, 10);
    header->setSpacing(2);
    // The 32 pixels are the header's 16-pixel left and right margins.
    const int textWidth = kExportSide - 32;
    header->addWidget(oneLineLabel(_pass.satelliteName, titleStyle(), textWidth, Qt::AlignHCenter));
    header->addWidget(oneLineLabel(exportSubtitle(), subtitleStyle(), textWidth, Qt::AlignHCenter));
    column->addLayout(header);

    // Equal stretches above and below centre the chart between header and footer.
    column->addStretch(1);
    column->addWidget(new EnlargedCompass(painterFor(_pass), 300, 10), 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 8, 12, 8);
    footer->setSpacing(6);
    footer->addStretch(1);
    auto* icon = new QLabel;
    // The icon is drawn at the export pixel ratio to match the resolution of the rendered picture.
    icon->setPixmap(GlyphIcon::pixmap(u"satellite_alt"_s, ThemeColors::exportCreditIcon(), 14, kExportPixelRatio));
    footer->addWidget(icon);
    auto* credit = new QLabel(u"Generated by Orbiqa"_s);
    credit->setStyleSheet(FontConstants::globalFontStyle()
                              .withSize(11)
                              .withWeight(QFont::Medium)
                              .withColor(ThemeColors::exportCreditText())
                              .styleSheet());
    footer->addWidget(credit);
    footer->addStretch(1);
    column->addLayout(footer);
    return widget;
}

QCoro::Task<QByteArray> CompassDialog::_captureExportWidget()
{
    QPointer<CompassDialog> self(this);
    // The widget is rendered after a 100 ms pause. The dialog may close meanwhile, so self is
    // checked again, and an empty array is returned, which both callers report as a failure.
    co_await QCoro::sleepFor(100ms);
    if (!self || !self->_exportWidget)
        co_return QByteArray();
    co_return OffscreenRenderer::renderPng(self->_exportWidget.get(), kExportSide, kExportPixelRatio);
}

QCoro::Task<> CompassDialog::_shareImage()
{
    // Idle buttons still emit clicks, so this guard is what ignores a click during a running
    // export.
    if (_isExporting)
        co_return;
    QPointer<CompassDialog> self(this);
    _setExporting(true);
    const QString name = _pass.satelliteName;
    const QString shareText = name + u" Pass - "_s + PassFormat::formatDateTimeUtc(_pass.passTime);

    const QByteArray png = co_await _captureExportWidget();
    // If the dialog was deleted while rendering, this returns without touching members, and
    // exportFinished is not emitted.
    if (!self)
        co_return;
    if (png.isEmpty()) {
        _showSnackBar(u"Failed to generate image"_s);
        _setExporting(false);
        Q_EMIT exportFinished();
        co_return;
    }

    QString path;
    QString message;
    try {
        const QString folder = KnownFolders::temporary();
        if (folder.isEmpty())
            throw std::runtime_error("No temporary folder is available");
        // The temporary file is named compass_, then the cleaned name, an underscore, the
        // timestamp and .png.
        path = folder + u'/' + u"compass_"_s + fileNamePart(name) + u'_' + timestamp() + u".png"_s;
        QFile file(path);
        // A failed open, a short write or a failed flush all count as failure. The error text is
        // read before close.
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush()) {
            const QString error = file.errorString();
            file.close();
            throw std::runtime_error(error.toStdString());
        }
        file.close();
        // Named, not braced: GCC 12 cannot keep an initializer list across co_await.
        const QStringList files(path);
        const ShareResult result = co_await ShareSheet::instance().share(files, shareText, QString(), self.data());
        switch (result) {
        case ShareResult::Shared: message = u"Image shared successfully"_s; break;
        case ShareResult::Dismissed: message = u"Share cancelled"_s; break;
        case ShareResult::Unavailable: message = u"Sharing unavailable"_s; break;
        }
    } catch (const std::exception& error) {
        qCWarning(lcPasses) << "Compass picture not shared:" << error.what();
        message = u"Error sharing image: "_s + QString::fromStdString(error.what());
    }

    // The temporary file is removed whether sharing succeeded, was dismissed or threw. This
    // happens even when the dialog is gone, because it comes before the self check.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
    // The share sheet was awaited, so the dialog may have been deleted. Members are used only if
    // it still exists.
    if (!self)
        co_return;
    _showSnackBar(message);
    _setExporting(false);
    Q_EMIT exportFinished();
}

QCoro::Task<> CompassDialog::_downloadImage()
{
    if (_isExporting)
        co_return;
    QPointer<CompassDialog> self(this);
    _setExporting(true);
    const QString name = u"Compass_"_s + fileNamePart(_pass.satelliteName) + u'_' + timestamp();

    const QByteArray png = co_await _captureExportWidget();
    if (!self)
        co_return;
    if (png.isEmpty()) {
        _showSnackBar(u"Failed to generate image"_s);
    } else {
        // The gallery always says why it could not save; the operator sees
        // that reason rather than a bare failure.
        const PictureGallery::Result result = PictureGallery::savePng(png, name);
        // The gallery's reason is both logged and shown to the operator.
        if (!result.isSuccess)
            qCWarning(lcPasses) << "Compass picture not saved:" << result.errorMessage;
        _showSnackBar(result.isSuccess ? u"Image saved to Gallery"_s : u"Error saving image: "_s + result.errorMessage);
    }
    // This is reached on success and on failure alike, so the buttons always recover and
    // exportFinished fires once per completed export.
    _setExporting(false);
    Q_EMIT exportFinished();
}

void CompassDialog::_showSnackBar(const QString& text)
{
    // The window's message bar, under the dialog; the dialog's own when it
    // stands alone.
    QWidget* host = parentWidget() ? parentWidget()->window() : this;
    MessageBar::showMessage(host, text, 2);
}

void CompassDialog::_setExporting(bool exporting)
{
    // The close button is left active, so the dialog can be closed during an export.
    _isExporting = exporting;
    _saveButton->setIdle(exporting);
    _shareButton->setIdle(exporting);
}

void CompassDialog::paintEvent(QPaintEvent*)
{
    // Black at 30 %, blurred over 20 pixels and spread by 5: fading rings
    // from the panel's edge outwards.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF panel = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
    constexpr int layers = 10;
    // Ten rings are drawn from the outermost inwards. grow is 2i − 5, so it runs 15, 13, … down to
    // −3. Each ring has alpha int(255 × 0.3 / 10) = 7, and the overlaps build up the darkness
    // nearer the panel. Each corner radius grows with its ring.
    for (int i = layers; i >= 1; --i) {
        const double grow = 5.0 + 20.0 * i / layers - 10.0;
        p.setBrush(ThemeColors::shadowColor(int(255 * 0.3 / layers)));
        p.drawRoundedRect(panel.adjusted(-grow, -grow, grow, grow), kPanelRadius + grow, kPanelRadius + grow);
    }
}
