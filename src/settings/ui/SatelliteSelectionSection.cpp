/*
 * Builds the "Satellite Selection" section from top to bottom: a colour legend, Select All and
 * Select None buttons, a two-column grid with one check box per satellite, the minimum pass angle
 * stepper, and the local-computation switch with its element file import. Toggling a box writes it
 * into _form.satellitesEnabled, and a callback registered with alsoShow sets each box back from
 * the form. _boxNames and _satelliteBoxes stay index-aligned. When the satellite notifier reports
 * a different name list, the grid is refilled, restyled and reshown. restyle colours names and
 * legend entries by whether a satellite sends SSTV or SSDV pictures.
 */
#include "settings/ui/SatelliteSelectionSection.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/SstvSatelliteData.h"
#include "kit/CheckBox.h"
#include "kit/FontConstants.h"
#include "kit/IconButton.h"
#include "kit/InfoDialog.h"
#include "kit/ThemeColors.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "settings/ui/StepperRow.h"
#include "sources/ui/ElementFileImport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Draws a filled circle whose diameter is given in logical pixels. It paints onto a pixmap twice
// that size with device pixel ratio 2, so the dot stays sharp on high-density screens. For
// example, a diameter of 10 gives a 20×20 pixmap shown as 10×10.
QPixmap dot(const QColor& color, int diameter)
{
    QPixmap picture(QSize(diameter, diameter) * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return picture;
}

}  // namespace

SatelliteSelectionSection::SatelliteSelectionSection(SettingsForm& form)
    : SettingsSection(QStringLiteral("Satellite Selection"), form)
{
    contentLayout()->addWidget(buildLegend());
    contentLayout()->addWidget(buildQuickActions());
    contentLayout()->addWidget(buildSatelliteBoxes());
    contentLayout()->addSpacing(25);
    contentLayout()->addWidget(buildMinPassAngleRow());
    contentLayout()->addWidget(buildPassSource());
}

QWidget* SatelliteSelectionSection::buildLegend()
{
    auto* legend = new QWidget;
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    // A stretch goes before each of the three entries and one more after the loop, so the entries
    // sit evenly spaced across the row. The dot labels stay empty here; restyle gives them
    // pixmaps, indexed in this same order.
    for (const QString& text : {QStringLiteral("FM Only"), QStringLiteral("With SSTV"), QStringLiteral("With SSDV")}) {
        auto* entry = new QHBoxLayout;
        entry->setSpacing(6);
        auto* dotLabel = new QLabel;
        auto* textLabel = new QLabel(text);
        _legendDots.append(dotLabel);
        _legendTexts.append(textLabel);
        entry->addWidget(dotLabel);
        entry->addWidget(textLabel);
        layout->addStretch();
        layout->addLayout(entry);
    }
    layout->addStretch();
    return legend;
}

QWidget* SatelliteSelectionSection::buildQuickActions()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* all = new QPushButton(QStringLiteral("Select All"));
    all->setObjectName(QStringLiteral("selectAll"));
    auto* none = new QPushButton(QStringLiteral("Select None"));
    none->setObjectName(QStringLiteral("selectNone"));
    // Both buttons go through setAllSatellites, which updates the form and then reshows every
    // section from it.
    connect(all, &QPushButton::clicked, this, [this] { setAllSatellites(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllSatellites(false); });
    layout->addStretch();
    layout->addWidget(all);
    layout->addWidget(none);
    layout->addStretch();
    return row;
}

QWidget* SatelliteSelectionSection::buildSatelliteBoxes()
{
    auto* grid = new QWidget;
    _boxGrid = new QGridLayout(grid);
    _boxGrid->setContentsMargins(0, 0, 0, 0);
    _boxGrid->setHorizontalSpacing(16);
    _boxGrid->setVerticalSpacing(0);
    _boxGrid->setColumnStretch(0, 1);
    _boxGrid->setColumnStretch(1, 1);
    // A satellite with no entry in satellitesEnabled takes Settings::satellite(name).absent()
    // instead. The callback indexes _boxNames by box index, so it relies on fillSatelliteBoxes
    // replacing both lists together.
    alsoShow([this] {
        for (int i = 0; i < _satelliteBoxes.size(); ++i) {
            const QString& name = _boxNames[i];
            _satelliteBoxes[i]->setChecked(_form.satellitesEnabled.value(name, Settings::satellite(name).absent()));
        }
    });
    fillSatelliteBoxes();
    // The operator's own satellites join the list as they are added.
    connect(&SatelliteSettingsNotifier(), &ChangeNotifier::changed, this, [this] {
        // The grid is rebuilt only when the names actually differ from those on the boxes. After a
        // rebuild, restyle colours the new boxes and showForm checks them from the form.
        if (_boxNames != SatelliteData::satelliteNames()) {
            fillSatelliteBoxes();
            restyle();
            showForm();
        }
    });
    return grid;
}

void SatelliteSelectionSection::fillSatelliteBoxes()
{
    // Deleting the old boxes also takes them out of the grid; the new boxes go into the same
    // _boxGrid.
    qDeleteAll(_satelliteBoxes);
    _satelliteBoxes.clear();
    _boxNames = SatelliteData::satelliteNames();
    // The grid fills column by column. rows is n/2 rounded up, and box i goes to row i % rows,
    // column i / rows. Five names give 3 rows: indices 0–2 fill column 0 and 3–4 fill column 1.
    // With no names rows is 0, but the loop never runs, so nothing divides by it.
    const int rows = int((_boxNames.size() + 1) / 2);
    for (int i = 0; i < _boxNames.size(); ++i) {
        const QString& name = _boxNames[i];
        auto* box = new CheckBox(name);
        box->setObjectName(Settings::satellite(name).key());
        QFont font = FontConstants::globalFontStyle().font;
        // Names of 26 characters or more get 8-pixel text; shorter names get 10.
        font.setPixelSize(name.size() < 26 ? 10 : 8);
        const bool pictures = SstvSatelliteData::hasSstv(name) || SstvSatelliteData::hasSsdv(name);
        // Satellites that send SSTV or SSDV pictures show in demi-bold; all others use normal
        // weight.
        font.setWeight(pictures ? QFont::DemiBold : QFont::Normal);
        box->setFont(font);
        // name is captured by value: a reference into _boxNames would point at the old list after
        // the next refill.
        connect(box, &CheckBox::toggled, this, [this, name](bool on) { _form.satellitesEnabled.insert(name, on); });
        _satelliteBoxes.append(box);
        _boxGrid->addWidget(box, i % rows, i / rows);
    }
}

QWidget* SatelliteSelectionSection::buildMinPassAngleRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The slider spans the range of the settings table.
    auto* stepper =
        new StepperRow(_form, &SettingsForm::minPassAngle, QStringLiteral("minPassAngle"),
                       QStringLiteral("Minimum Pass Angle: "), QStringLiteral("°"),
                       int(Settings::minPassAngle.lowest().value()), int(Settings::minPassAngle.highest().value()));
    // Each time the sections are shown, the stepper refreshes its value from the form.
    alsoShow([stepper] { stepper->showValue(); });
    layout->addWidget(stepper, 1);
    layout->addWidget(infoButton(QStringLiteral("Pass Angle Information"), [this] { showMinAngleInfo(); }));
    return row;
}

QWidget* SatelliteSelectionSection::buildPassSource()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(checkBox(QStringLiteral("Compute passes and positions on this computer"),
                               QStringLiteral("computePassesLocally"), &SettingsForm::computePassesLocally));
    auto* note = new QLabel(QStringLiteral(
        "Passes, map positions, ground tracks and Doppler are computed from orbital elements that N2YO sends once a "
        "day per satellite, instead of one N2YO request for every search and every map update. Works offline on "
        "the elements already fetched, or on an element file you load."));
    note->setObjectName(QStringLiteral("localPassesNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new ElementFileImport);
    return block;
}

void SatelliteSelectionSection::setAllSatellites(bool on)
{
    // The loop uses the current SatelliteData name list rather than _boxNames. showForm then sets
    // every box to the new value.
    for (const QString& name : SatelliteData::satelliteNames())
        _form.satellitesEnabled.insert(name, on);
    showForm();
}

void SatelliteSelectionSection::restyle()
{
    SettingsSection::restyle();
    for (int i = 0; i < _satelliteBoxes.size(); ++i) {
        CheckBox* box = _satelliteBoxes[i];
        // Each box's text colour comes from labelColor. Only SSDV senders get the SSDV marker
        // colour; the others get a default-constructed QColor.
        box->setTextColor(labelColor(_boxNames[i]));
        box->setSideColor(ThemeColors::checkboxSideColor());
        box->setMarkerDot(SstvSatelliteData::hasSsdv(_boxNames[i]) ? ThemeColors::ssdvSatelliteColor() : QColor());
    }
    // Both colour lists follow the legend's order: FM Only, With SSTV, With SSDV.
    const QList<QColor> dotColors{ThemeColors::fmOnlyMarkColor(), ThemeColors::sstvSatelliteColor(),
                                  ThemeColors::ssdvSatelliteColor()};
    const QList<QColor> textColors{labelColor(QString()), ThemeColors::sstvSatelliteColor(),
                                   ThemeColors::ssdvSatelliteColor()};
    for (int i = 0; i < _legendDots.size(); ++i) {
        _legendDots[i]->setPixmap(dot(dotColors[i], 10));
        _legendTexts[i]->setStyleSheet(
            FontConstants::globalFontStyle().withSize(12).withColor(textColors[i]).styleSheet());
    }
}

QColor SatelliteSelectionSection::labelColor(const QString& name)
{
    // SSTV is checked first, so a satellite sending both kinds gets the SSTV colour; restyle marks
    // its SSDV with the marker dot.
    if (SstvSatelliteData::hasSstv(name))
        return ThemeColors::sstvSatelliteColor();
    if (SstvSatelliteData::hasSsdv(name))
        return ThemeColors::ssdvSatelliteColor();
    return ThemeColors::plainSatelliteColor();
}

void SatelliteSelectionSection::showMinAngleInfo()
{
    // Each line of the dialog pairs an icon, named by string, with its text.
    InfoDialog::present(
        this, QStringLiteral("architecture"), QStringLiteral("Minimum Pass Angle"),
        {{QStringLiteral("filter_alt"), QStringLiteral("Filters satellite passes by their maximum elevation angle")},
         {QStringLiteral("horizontal_rule"), QStringLiteral("0° = Horizon (all passes visible)")},
         {QStringLiteral("thumb_up"), QStringLiteral("30° = Good quality passes (recommended)")},
         {QStringLiteral("vertical_align_top"), QStringLiteral("90° = Only overhead passes")},
         {QStringLiteral("signal_cellular_alt"), QStringLiteral("Higher angles = better signal but fewer passes")}});
}
