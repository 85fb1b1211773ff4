/*
 * Builds the first-launch welcome dialog: a scrolling column of rounded boxes holding numbered
 * set-up steps and icon lines, with a "Got It" button below it. The private builders each return a
 * new widget with no parent, and the constructor places it in a layout, so the dialog ends up
 * owning them all. Pressing the button runs the gotIt coroutine, which stores that the first
 * launch is over and only afterwards accepts the dialog. The static helpers read and write that
 * same setting and open the N2YO site.
 */
#include "pages/ui/FirstTimeDialog.h"

#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "platform/UrlLauncher.h"
#include "settings/Settings.h"
#include "kit/AppIcon.h"
#include "kit/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Paints every widget named "box", the name _buildBox gives each box, in the theme's input
// background with its alpha kept; the colour is read once, when the dialog is built.
QString boxStyleSheet()
{
    const QColor c = ThemeColors::inputBackgroundColor();
    return QStringLiteral("QWidget#box { background: rgba(%1, %2, %3, %4); border-radius: 10px; }")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// The object name lets the constructor find all these labels later and style them together.
QLabel* sectionTitle(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("sectionTitle"));
    return label;
}

}  // namespace

FirstTimeDialog::FirstTimeDialog(QWidget* parent)
    : GradientDialog(QString(), QStringLiteral("Welcome to Orbiqa!"), parent),
      _gotIt(new QPushButton(QStringLiteral("✅ Got It! Let's go Orbiqa")))
{
    hideHeader();
    setFixedWidth(480);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("welcomeContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->setSpacing(10);

    auto* icon = new AppIcon(88, 2);
    icon->setBorderColor(ThemeColors::dialogBorderColor());
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Welcome to Orbiqa!"));
    title->setObjectName(QStringLiteral("welcomeTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(labelStyleSheet(22, true));
    layout->addWidget(title);

    layout->addWidget(sectionTitle(QStringLiteral("📋 First-Time Setup")));
    // Step 3 passes true, so its description is followed by the N2YO address as a clickable link.
    layout->addWidget(_buildBox({
        _buildStep(QStringLiteral("1. Navigate to Settings"), QStringLiteral("Tap Settings icon at bottom")),
        _buildStep(QStringLiteral("2. Enter Default Values"),
                   QStringLiteral("Grid (KN22ab34), Callsign (ZZ0ZZZ), Email")),
        _buildStep(QStringLiteral("3. N2YO API Key (Required)"), QStringLiteral("Get free at: "), true),
        _buildStep(QStringLiteral("4. Set Min Pass Angle"), QStringLiteral("0° shows all passes")),
        _buildStep(QStringLiteral("5. Select Satellites"), QStringLiteral("Choose from many satellites")),
        _buildIconLine(QStringLiteral("info"), ThemeColors::infoIconColor(),
                       QStringLiteral("📝 ISS tracking is always free. N2YO API key is needed for pass predictions and "
                                      "other Satellites Details to be Available on the Map."),
                       true),
    }));

    // A desktop has no per-app battery settings; what stops reminders here is
    // Orbiqa being closed or the computer sleeping.
    layout->addWidget(sectionTitle(QStringLiteral("🔋 Battery Optimization (CRITICAL)")));
    layout->addWidget(_buildBox({
        _buildStep(QStringLiteral("⚠️ For background notifications:"), QString()),
        _buildStep(QStringLiteral("1. Keep Orbiqa running (minimized is fine)"), QString()),
        _buildStep(QStringLiteral("2. Don't let the computer sleep before a pass"), QString()),
        _buildIconLine(QStringLiteral("warning"), QColor::fromRgb(Shade::amber700),
                       QStringLiteral("Without this, notifications may not work!"), false),
    }));
    layout->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The scroll area and its content are both transparent so the dialog's background shows
    // through; the box rule goes in the same sheet, which also reaches the boxes inside the
    // content.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#welcomeContent { background: transparent; }") +
                          boxStyleSheet());
    scroll->viewport()->setAutoFillBackground(false);
    // As tall as the content, up to what the screen (or the window) allows.
    const int available = parent ? parent->window()->height() - 40 : 760;
    // Worked through: in a 900-pixel window, available is 860 and the cap max(300, 750) is 750, so
    // content with a 600-pixel hint asks for 604. Without a parent the cap is 650, and the cap
    // never falls below 300.
    scroll->setMinimumHeight(qMin(content->sizeHint().height() + 4, qMax(300, available - 110)));
    bodyLayout()->addWidget(scroll, 1);

    _gotIt->setObjectName(QStringLiteral("gotIt"));
    _gotIt->setCursor(Qt::PointingHandCursor);
    _gotIt->setMinimumHeight(44);
    _gotIt->setStyleSheet(
        StyleSheet::filledButton(FontConstants::globalFontStyle().withSize(15), ThemeColors::welcomeButtonColor(), 10));
    bodyLayout()->addWidget(_gotIt);
    // The lambda discards the returned task; gotIt carries on by itself across its await.
    connect(_gotIt, &QPushButton::clicked, this, [this] { gotIt(); });

    // The section titles are made by a free helper, so their style is set here by object name.
    // findChildren reaches them only because the scroll area, and with it the content, has become
    // part of the dialog through bodyLayout()->addWidget.
    for (auto* label : findChildren<QLabel*>(QStringLiteral("sectionTitle")))
        label->setStyleSheet(labelStyleSheet(15, true));
}

QWidget* FirstTimeDialog::_buildStep(const QString& title, const QString& description, bool descriptionIsLink)
{
    auto* step = new QWidget;
    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* heading = new QLabel(title);
    heading->setWordWrap(true);
    heading->setStyleSheet(labelStyleSheet(13, true));
    layout->addWidget(heading);
    // The description is HTML-escaped before the link is appended, and the address is used both as
    // the target and as the visible text. Activating the link ignores the href and calls
    // _launchURL.
    if (descriptionIsLink) {
        const QString link = ThemeColors::textLink().name();
        auto* text = new QLabel(description.toHtmlEscaped() +
                                QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%1</a>")
                                    .arg(n2yoSite(), link));
        text->setObjectName(QStringLiteral("n2yoLink"));
        text->setTextFormat(Qt::RichText);
        text->setStyleSheet(labelStyleSheet(11));
        connect(text, &QLabel::linkActivated, this, [] { _launchURL(); });
        layout->addWidget(text);
    } else if (!description.isEmpty()) {
        auto* text = new QLabel(description);
        text->setWordWrap(true);
        text->setStyleSheet(labelStyleSheet(11));
        layout->addWidget(text);
    }
    return step;
}

QWidget* FirstTimeDialog::_buildIconLine(const QString& glyph, const QColor& color, const QString& text, bool italic)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(GlyphIcon::pixmap(glyph, color, 18));
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // The italic rule is appended to the same sheet that sets the size.
    label->setStyleSheet(labelStyleSheet(12) + (italic ? QStringLiteral(" font-style: italic;") : QString()));
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return line;
}

QWidget* FirstTimeDialog::_buildBox(const QList<QWidget*>& rows)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("box"));
    // Without this attribute a plain QWidget does not paint its style-sheet background, and the
    // box rule would show nothing.
    box->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    for (QWidget* row : rows)
        layout->addWidget(row);
    return box;
}

QString FirstTimeDialog::n2yoSite()
{
    return QStringLiteral("https://www.n2yo.com");
}

void FirstTimeDialog::_launchURL()
{
    const QUrl site(n2yoSite());
    if (UrlLauncher::canOpen(site))
        UrlLauncher::open(site);
}

QCoro::Task<bool> FirstTimeDialog::isFirstTime()
{
    // Completes without suspending; the task has its answer at once.
    co_return Settings::firstTimeLaunch.value();
}

QCoro::Task<bool> FirstTimeDialog::setNotFirstTime()
{
    // Passes on whatever the write reports.
    co_return co_await Settings::firstTimeLaunch.write(false);
}

QCoro::Task<> FirstTimeDialog::gotIt()
{
    // The dialog may be gone by the time the write finishes, so the guard is checked before
    // accept. This is the only place the dialog is accepted, since reject does nothing.
    QPointer<FirstTimeDialog> self(this);
    co_await setNotFirstTime();
    if (self)
        accept();
}
