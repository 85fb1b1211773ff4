/*
 * Builds the About page in three parts. A header holds the app icon, name, version and two links
 * that push the manual and support pages onto the navigator. A scrollable body holds the intro, a
 * two-column feature list and the closing lines, and the shared footer sits below. The constructor
 * only creates and arranges widgets. rebuild sets every text style and colour from the current
 * font style and theme colours, and the name by language, so calling it again restyles the page in
 * place.
 */
#include "pages/ui/AboutPage.h"

#include "kit/FontConstants.h"
#include "core/GlobalData.h"
#include "kit/Navigator.h"
#include "kit/PageFooter.h"
#include "pages/ui/SupportPage.h"
#include "pages/ui/UserManualPage.h"
#include "kit/AppIcon.h"
#include "kit/ThemeColors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Seven no-break spaces act as a first-line indent; the rich-text label would collapse ordinary
// spaces.
const QString kIntro =
    QString(7, QChar(0x00A0)) +
    QStringLiteral("This app helps you visualize many Satellites and track the ISS satellite pass over your "
                   "location. Enter a satellite name and grid, or get single/bundle satellite predictions from "
                   "enabled satellites in settings with presaved details like Current Grid Location and Minimum "
                   "Elevation Angle and many more.");

const QString kClosing = QStringLiteral(
    "Thanks to N2YO.com for the satellite predictions and positions behind every pass and every marker, to the "
    "OpenStreetMap contributors and CARTO for the maps, and to the amateur-radio satellite builders and operators "
    "whose work keeps these satellites on the air.");

const QString kAuthor = QStringLiteral("Built for radio amateurs by the Orbiqa developers. 73!");

// The button has no parent here; it gets one when its layout is installed on the page.
QPushButton* linkButton(const QString& text, const QString& objectName)
{
    auto* link = new QPushButton(text);
    link->setObjectName(objectName);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

}  // namespace

// The widgets start without a parent and are reparented to the page when the layouts are set on it
// below.
AboutPage::AboutPage(QWidget* parent)
    : Page(parent),
      _icon(new AppIcon(84, 2)),
      _name(new QLabel),
      _version(new QLabel(QStringLiteral("Version: ") + versionText())),
      _manualLink(linkButton(QStringLiteral("User Manual"), QStringLiteral("userManualLink"))),
      _supportLink(linkButton(QStringLiteral("Support"), QStringLiteral("supportLink"))),
      _intro(new QLabel),
      _featuresHeading(new QLabel(QStringLiteral("Key Features:"))),
      _closing(new QLabel(kClosing)),
      _author(new QLabel(kAuthor)),
      _footer(new PageFooter)
{
    _name->setObjectName(QStringLiteral("appName"));
    // Beside the icon in both languages, not pushed to the right by Arabic text.
    _name->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    _version->setObjectName(QStringLiteral("version"));
    // Each click creates a fresh page and passes it to the navigator.
    connect(_manualLink, &QPushButton::clicked, this, [] { Navigator::instance().push(new UserManualPage); });
    connect(_supportLink, &QPushButton::clicked, this, [] { Navigator::instance().push(new SupportPage); });

    auto* links = new QHBoxLayout;
    links->setSpacing(16);
    links->addWidget(_manualLink);
    links->addWidget(_supportLink);
    // The stretch keeps both links packed at the start of the row.
    links->addStretch();
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The stretches above and below centre the name, version and links vertically beside the icon.
    titles->addStretch();
    titles->addWidget(_name);
    titles->addWidget(_version);
    titles->addLayout(links);
    titles->addStretch();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 8);
    header->setSpacing(16);
    header->addWidget(_icon);
    // Stretch factor 1 gives the spare width to the titles, not to the icon.
    header->addLayout(titles, 1);

    _intro->setObjectName(QStringLiteral("intro"));
    _intro->setWordWrap(true);
    _intro->setTextFormat(Qt::RichText);
    // The intro is HTML-escaped before it is wrapped in the justified paragraph, so any markup
    // characters in it show as text.
    _intro->setText(QStringLiteral("<p align=\"justify\">") + kIntro.toHtmlEscaped() + QStringLiteral("</p>"));
    auto* featureGrid = new QGridLayout;
    featureGrid->setHorizontalSpacing(24);
    featureGrid->setVerticalSpacing(6);
    const QStringList& all = features();
    // rows is half the count rounded up, and items fill column by column: item i goes to row i %
    // rows, column i / rows. With 14 features rows is 7, so item 7 starts the second column.
    const int rows = int((all.size() + 1) / 2);
    for (int i = 0; i < all.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("• ") + all[i]);
        label->setObjectName(QStringLiteral("feature"));
        label->setWordWrap(true);
        // Plain text, so characters such as the "&" in a feature show literally.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The labels are kept so that rebuild can restyle each one.
        _featureLabels.append(label);
        featureGrid->addWidget(label, i % rows, i / rows);
    }
    // Equal stretch gives the two columns equal width.
    featureGrid->setColumnStretch(0, 1);
    featureGrid->setColumnStretch(1, 1);
    for (QLabel* label : {_closing, _author})
        label->setWordWrap(true);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aboutBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 8, 16, 8);
    bodyLayout->setSpacing(12);
    bodyLayout->addWidget(_intro);
    bodyLayout->addWidget(_featuresHeading);
    bodyLayout->addLayout(featureGrid);
    bodyLayout->addWidget(_closing);
    bodyLayout->addWidget(_author);
    bodyLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("aboutScroll"));
    scroll->setAccessibleName(QStringLiteral("About"));
    // The body width follows the viewport, so the word-wrapped labels reflow instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // The backdrop shows through (setWidget turned filling on).
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(scroll, 1);
    layout->addWidget(_footer);
    // Styling comes last, once every widget it touches exists.
    rebuild();
}

QString AboutPage::versionText()
{
    // The version comes from a build-time macro that must expand to a string literal.
    return QStringLiteral(ORBIQA_VERSION);
}

const QStringList& AboutPage::features()
{
    // The list is built once; its order is the grid order, first column top to bottom, then the
    // second.
    static const QStringList list{
        QStringLiteral("Get detailed pass predictions (AOS, LOS, duration, azimuth, & more)."),
        QStringLiteral("Export pass predictions, TimeLine sheets and Visualizations for later use."),
        QStringLiteral("View your saved QTH and Current real life locations on an interactive Map."),
        QStringLiteral("Timeline visualization for multiple passes as easy to understand tables."),
        QStringLiteral("Visualize and Track satellites like the ISS with an arrow on the Map."),
        QStringLiteral("Visualize many amateur satellites Icons on the Map in Real Time."),
        QStringLiteral("Worked GRIDS for grid hunters passion on Map from Saved QSO's."),
        QStringLiteral("Set Notifications for upcoming satellite passes in the Future."),
        QStringLiteral("Add predictions to your calendar to get your team Notified."),
        QStringLiteral("Save your QSO details into your own Local QSO database."),
        QStringLiteral("Filter search the Saved QSO List by callsign or satellite."),
        QStringLiteral("SSTV Decoding for receiving images from satellites like ISS."),
        QStringLiteral("Configurable settings and preferences and many, many more."),
        QStringLiteral("Your Data privacy and App Usage really matters to us and is totally safe."),
    };
    return list;
}

void AboutPage::rebuild()
{
    const TextStyle base = FontConstants::globalFontStyle();
    const QColor text = ThemeColors::textPrimary();
    // The name's text follows isEnglish; the alignment set in the constructor keeps either text
    // beside the icon.
    _name->setText(isEnglish ? QStringLiteral("Orbiqa") : QStringLiteral("أوربيكا"));
    _name->setStyleSheet(base.withSize(26).withColor(text).styleSheet());
    _version->setStyleSheet(
        base.withSize(12).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet());
    for (QPushButton* link : {_manualLink, _supportLink}) {
        // The text style's font and link colour go into a QPushButton rule that also underlines
        // the text and removes the border and background, so the button reads as a link.
        link->setStyleSheet(QStringLiteral("QPushButton { %1 text-decoration: underline; border: none;"
                                           " background: transparent; padding: 2px 0; }")
                                .arg(base.withSize(14).withColor(ThemeColors::textLink()).styleSheet()));
    }
    _icon->setBorderColor(ThemeColors::appIconBorderColor());
    // One stylesheet string serves both the intro and the closing paragraph.
    const QString paragraph = base.withSize(14).withWeight(QFont::Normal).withColor(text).styleSheet();
    for (QLabel* label : {_intro, _closing})
        label->setStyleSheet(paragraph);
    _author->setStyleSheet(base.withSize(13).withColor(ThemeColors::textSecondary()).styleSheet());
    _featuresHeading->setStyleSheet(base.withSize(17).withColor(text).styleSheet());
    for (QLabel* label : _featureLabels)
        label->setStyleSheet(base.withSize(13).withWeight(QFont::Normal).withColor(text).styleSheet());
    // The footer is restyled with the page so it follows the same theme.
    _footer->rebuild();
    // Schedules a repaint so the new colours show.
    update();
}
