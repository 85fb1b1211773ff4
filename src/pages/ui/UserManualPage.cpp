/*
 * Shows the user manual page: a busy indicator while a copy of the manual for the current theme is
 * written to a temporary file, then buttons to open that copy or to save another one to Downloads.
 * _tempPath holds the copy and _copiedDark the theme it was made for. rebuild compares that theme
 * with the current one and, when they differ, removes the copy and prepares a new one. The
 * destructor removes the last copy.
 */
#include "pages/ui/UserManualPage.h"

#include "core/Log.h"
#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/PageFooter.h"
#include "pages/UserManualFiles.h"
#include "platform/ui/MessageBar.h"
#include "platform/UrlLauncher.h"
#include "kit/BusyIndicator.h"
#include "kit/GlyphIcon.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

UserManualPage::UserManualPage(QWidget* parent)
    : PushedPage(QStringLiteral("User Manual"), QStringLiteral("دليل المستخدم"), new ApiHitCounterBar, parent),
      _copiedDark(ThemeColors::darkScheme()),
      _views(new QStackedWidget),
      _pdfIcon(new QLabel),
      _heading(new QLabel(QStringLiteral("User Manual (PDF)"))),
      _open(new QPushButton(QStringLiteral("Open in System Viewer"))),
      _download(new QPushButton(QStringLiteral("Download PDF"))),
      _footer(new PageFooter)
{
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);

    _open->setObjectName(QStringLiteral("openPdf"));
    _download->setObjectName(QStringLiteral("downloadPdf"));
    connect(_open, &QPushButton::clicked, this, &UserManualPage::openPdfInSystemViewer);
    connect(_download, &QPushButton::clicked, this, &UserManualPage::downloadPdfToDownloads);
    auto* ready = new QWidget;
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->setSpacing(14);
    readyLayout->addStretch();
    readyLayout->addWidget(_pdfIcon, 0, Qt::AlignHCenter);
    readyLayout->addWidget(_heading, 0, Qt::AlignHCenter);
    readyLayout->addSpacing(10);
    for (QPushButton* button : {_open, _download}) {
        button->setMinimumSize(260, 44);
        button->setCursor(Qt::PointingHandCursor);
        readyLayout->addWidget(button, 0, Qt::AlignHCenter);
    }
    readyLayout->addStretch();

    _views->addWidget(loading);
    _views->addWidget(ready);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(_views, 1);
    bodyLayout()->addWidget(_footer);
    // _copiedDark was set to the current theme in the initializer, so this first rebuild only
    // styles the page and queues no copy of its own.
    rebuild();
    // After the page is on screen, so the progress indicator shows meanwhile.
    QTimer::singleShot(0, this, &UserManualPage::loadPdfFromAssets);
}

UserManualPage::~UserManualPage()
{
    // Without this the temporary file would stay on disk after the page is gone.
    _removeTemporaryCopy();
}

void UserManualPage::loadPdfFromAssets()
{
    // A failure leaves the progress indicator in place.
    _tempPath = UserManualFiles::copyToTemporary(_copiedDark);
    _views->setCurrentIndex(_tempPath.isEmpty() ? 0 : 1);
}

void UserManualPage::_removeTemporaryCopy()
{
    // Clearing the path also makes openPdfInSystemViewer return at once until the next copy is
    // ready.
    if (!_tempPath.isEmpty())
        QFile::remove(_tempPath);
    _tempPath.clear();
}

void UserManualPage::openPdfInSystemViewer()
{
    if (_tempPath.isEmpty())
        return;
    try {
        // A false return and an exception get separate messages; the exception's text is logged
        // and shown to the operator.
        if (!UrlLauncher::open(QUrl::fromLocalFile(_tempPath)))
            _showMessage(QStringLiteral("Unable to open PDF"));
    } catch (const std::exception& e) {
        qCWarning(lcPages) << "User manual not opened:" << e.what();
        _showMessage(QStringLiteral("Error opening PDF: ") + QString::fromUtf8(e.what()));
    }
}

void UserManualPage::downloadPdfToDownloads()
{
    // This does not use the temporary copy: saveToDownloads is called with the current theme
    // itself.
    const UserManualFiles::Download result = UserManualFiles::saveToDownloads(ThemeColors::darkScheme());
    // Each outcome has its own message, and only Failed adds error text.
    switch (result.outcome) {
    case UserManualFiles::Download::NoDownloadsFolder:
        _showMessage(QStringLiteral("Unable to access Downloads folder"));
        break;
    case UserManualFiles::Download::Failed:
        _showMessage(QStringLiteral("Error downloading PDF: ") + result.error);
        break;
    case UserManualFiles::Download::Saved: _showMessage(QStringLiteral("PDF downloaded to Downloads folder")); break;
    }
}

void UserManualPage::_showMessage(const QString& text)
{
    MessageBar::showMessage(window(), text, kMessageSeconds);
}

void UserManualPage::rebuild()
{
    PushedPage::rebuild();
    if (_copiedDark != ThemeColors::darkScheme()) {
        // The other edition: the old copy goes, the new one is prepared.
        _copiedDark = ThemeColors::darkScheme();
        _removeTemporaryCopy();
        // The page goes back to the spinner at once, and the new copy is made on the next pass of
        // the event loop, as in the constructor.
        _views->setCurrentIndex(0);
        QTimer::singleShot(0, this, &UserManualPage::loadPdfFromAssets);
    }
    const TextStyle base = FontConstants::globalFontStyle();
    // The icons and sheets are set again on each rebuild so that they follow a theme change.
    _pdfIcon->setPixmap(GlyphIcon::pixmap(QStringLiteral("picture_as_pdf"), ThemeColors::pdfIconColor(), 96));
    _heading->setStyleSheet(base.withSize(22).withColor(ThemeColors::textPrimary()).styleSheet());
    for (QPushButton* button : {_open, _download}) {
        button->setStyleSheet(StyleSheet::filledButton(base.withSize(15), ThemeColors::primaryButtonColor(), 10,
                                                       QStringLiteral("8px 20px")));
    }
    _open->setIcon(GlyphIcon::icon(QStringLiteral("open_in_new"), QColor::fromRgba(Shade::white), 20));
    _download->setIcon(GlyphIcon::icon(QStringLiteral("download"), QColor::fromRgba(Shade::white), 20));
    _footer->rebuild();
}
