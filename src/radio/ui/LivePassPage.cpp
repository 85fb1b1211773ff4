/*
 * Builds the live pass page: a sky chart, a grid of readings, the transponder, Doppler and step
 * choices, and engage buttons for radio and rotator. It loads the element set asynchronously and
 * builds a LivePassReadout from it and the station's locator. A timer tick then updates the
 * readout, gives the range rate to the radio controller and the direction to the rotator
 * controller, and redraws chart and texts. The controllers' changed signals and _setProblem redraw
 * the status lines and the message. Changing transponder, links or step while the radio is engaged
 * re-engages it with a fresh setup.
 */
#include "radio/ui/LivePassPage.h"

#include "catalogue/SatelliteData.h"
#include "catalogue/SatelliteDefaultsData.h"
#include "core/Clock.h"
#include "core/GlobalData.h"
#include "geo/GridConverter.h"
#include "kit/FontConstants.h"
#include "kit/Navigator.h"
#include "kit/SectionPanel.h"
#include "kit/Shades.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "passes/ui/EnlargedCompass.h"
#include "qso/ui/NewQsoPage.h"
#include "radio/LinkStatus.h"
#include "settings/Settings.h"
#include "sources/DataSources.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kChartDiameter = 280;
constexpr int kChartMargin = 10;

// The captions are in the order _showReadouts lists the readout's texts; the two lists must stay
// aligned.
constexpr std::array<const char*, LivePassPage::ReadoutCount> kCaptions{
    "Azimuth",   "Elevation",    "Slant range", "Range rate", "Downlink", "Uplink",
    "Path loss", "Signal delay", "Locator",     "Altitude",   "Velocity"};

// The Doppler choices as the setting spells them.
const QList<std::pair<QString, QString>> kLinkChoices{
    {u"Both links"_s, u"both"_s}, {u"Uplink only"_s, u"uplink"_s}, {u"Downlink only"_s, u"downlink"_s}};

QString transponderText(const SatelliteDefaults& row)
{
    // The listed frequency and mode texts go in as they are, unformatted.
    return u"RX %1 · TX %2 · %3"_s.arg(row.rxFreq, row.txFreq, row.mode);
}

QLabel* label(const QString& text, const QString& objectName)
{
    // The object name picks the label's rule in _styleSheet.
    auto* l = new QLabel(text);
    l->setObjectName(objectName);
    return l;
}

}  // namespace

LivePassPage::LivePassPage(QString satelliteName, QWidget* parent)
    : PushedPage(u"Live Pass"_s, u"المرور المباشر"_s, new ApiHitCounterBar, parent),
      _satelliteName(std::move(satelliteName)),
      _choices(SatelliteDefaultsData::allFor(_satelliteName)),
      _sources(DataSources::shared()),
      _title(label(_satelliteName, u"liveTitle"_s)),
      _nextEvent(label(u"Loading elements…"_s, u"nextEvent"_s)),
      _chart(new EnlargedCompass(EnlargedCompassPainter({}, {}, {}, {}), kChartDiameter, kChartMargin)),
      _transponders(new QComboBox),
      _links(new QComboBox),
      _step(new QSpinBox),
      _radioButton(new QPushButton(u"Engage"_s)),
      _rotatorButton(new QPushButton(u"Engage"_s)),
      _radioStatus(label({}, u"linkStatus"_s)),
      _rotatorStatus(label({}, u"linkStatus"_s)),
      _message(label({}, u"problem"_s)),
      _logQso(new QPushButton(u"Log QSO"_s))
{
    setObjectName(u"livePassPage"_s);

    // Where it stands.
    auto* now = new SectionPanel(u"Now"_s);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // Captions and values fill two column pairs. With ReadoutCount at 11, rowsPerColumn is (11 +
    // 1) / 2 = 6: index 5 sits in row 5 of columns 0-1, and index 6 starts row 0 of columns 2-3.
    const int rowsPerColumn = (ReadoutCount + 1) / 2;
    for (int i = 0; i < ReadoutCount; ++i) {
        _captions[i] = label(QString::fromLatin1(kCaptions[i]), u"caption"_s);
        _values[i] = label(u"N/A"_s, u"reading"_s);
        _values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int row = i % rowsPerColumn;
        const int column = (i / rowsPerColumn) * 2;
        grid->addWidget(_captions[i], row, column);
        grid->addWidget(_values[i], row, column + 1);
    }
    // Only the value columns stretch.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    now->contentLayout()->addWidget(_nextEvent);
    now->contentLayout()->addLayout(grid);
    now->contentLayout()->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(_chart, 0, Qt::AlignTop);
    top->addWidget(now, 1);

    // The radio and the rotator.
    for (const SatelliteDefaults& row : std::as_const(_choices))
        _transponders->addItem(transponderText(row));
    // With nothing listed, a placeholder keeps the box from being empty. _chosenRadio still gives
    // none for it, because its index lies beyond _choices.
    if (_choices.isEmpty())
        _transponders->addItem(u"No radio details listed"_s);
    // The box is selectable only when there is more than one real choice.
    _transponders->setEnabled(_choices.size() > 1);
    for (const auto& [text, setting] : kLinkChoices)
        _links->addItem(text, setting);
    // The setting picks the starting entry. An unknown value makes findData return -1, which falls
    // back to the first entry, Both links.
    _links->setCurrentIndex(std::max(0, _links->findData(Settings::dopplerLinks.value())));
    _step->setRange(1, 10000);
    _step->setSuffix(u" Hz"_s);
    _step->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Seeds the step from the settings for the first transponder. Here _readout is still empty and
    // the radio is not engaged, so only the step changes.
    _transponderChosen();

    auto* controls = new SectionPanel(u"Radio and Rotator"_s);
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(10);
    choices->setVerticalSpacing(8);
    _transponders->setAccessibleName(u"Transponder"_s);
    _links->setAccessibleName(u"Doppler on"_s);
    _step->setAccessibleName(u"Tuning step"_s);
    choices->addWidget(label(u"Transponder"_s, u"caption"_s), 0, 0);
    choices->addWidget(_transponders, 0, 1, 1, 3);
    choices->addWidget(label(u"Doppler"_s, u"caption"_s), 1, 0);
    choices->addWidget(_links, 1, 1);
    choices->addWidget(label(u"Step"_s, u"caption"_s), 1, 2);
    choices->addWidget(_step, 1, 3);
    choices->addWidget(label(u"Radio"_s, u"caption"_s), 2, 0);
    choices->addWidget(_radioButton, 2, 1);
    choices->addWidget(_radioStatus, 2, 2, 1, 2);
    choices->addWidget(label(u"Rotator"_s, u"caption"_s), 3, 0);
    choices->addWidget(_rotatorButton, 3, 1);
    choices->addWidget(_rotatorStatus, 3, 2, 1, 2);
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(3, 1);
    controls->contentLayout()->addLayout(choices);
    _message->setWordWrap(true);
    controls->contentLayout()->addWidget(_message);
    // These panels are rebuilt along with the page in rebuild.
    _panels = {now, controls};

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _logQso->setProperty("primary", true);
    actions->addWidget(_logQso);

    auto* content = new QWidget;
    content->setObjectName(u"liveContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    column->addWidget(_title);
    column->addLayout(top);
    column->addWidget(controls);
    column->addLayout(actions);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"liveScroll"_s);
    scroll->setAccessibleName(u"Live pass of "_s + _satelliteName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(scroll);

    connect(_transponders, &QComboBox::currentIndexChanged, this, &LivePassPage::_transponderChosen);
    // Links and step only matter to an engaged radio, which is re-engaged with the new values;
    // otherwise engage reads them later.
    connect(_links, &QComboBox::currentIndexChanged, this, [this] {
        if (_radio.isEngaged())
            _engageRadio();
    });
    connect(_step, &QSpinBox::valueChanged, this, [this] {
        if (_radio.isEngaged())
            _engageRadio();
    });
    connect(_radioButton, &QPushButton::clicked, this, &LivePassPage::_toggleRadio);
    connect(_rotatorButton, &QPushButton::clicked, this, &LivePassPage::_toggleRotator);
    connect(_logQso, &QPushButton::clicked, this, &LivePassPage::_openQsoForm);
    connect(&_radio, &RadioController::changed, this, &LivePassPage::_showControls);
    connect(&_rotator, &RotatorController::changed, this, &LivePassPage::_showControls);
    // The timer is started only once elements have loaded.
    _timer.setInterval(tickInterval);
    connect(&_timer, &Timer::timeout, this, &LivePassPage::_tick);

    rebuild();
    _showControls();
    // Each way _loadElements finishes emits ready, including the ways that find nothing to follow.
    _loadElements();
}

LivePassPage::~LivePassPage() = default;

QCoro::Task<> LivePassPage::_loadElements()
{
    const std::optional<GeoPoint> station = GridConverter::parseLocation(Settings::defaultGridLocation.value());
    if (!station) {
        _nextEvent->setText(u"No station"_s);
        _setProblem(u"Set your grid locator in My Settings to follow a pass."_s);
        Q_EMIT ready();
        co_return;
    }
    const std::optional<qint64> noradId = SatelliteData::getNoradId(_satelliteName);
    if (!noradId) {
        _nextEvent->setText(u"No elements"_s);
        _setProblem(u"%1 is not in the satellite list, so it has no orbital elements."_s.arg(_satelliteName));
        Q_EMIT ready();
        co_return;
    }
    // The page may be closed while the lookup waits. The QPointer detects that after the resume,
    // and the coroutine then stops without touching members.
    QPointer<LivePassPage> self(this);
    const std::shared_ptr<FileElementSource> elements = _sources->elements();
    const ElementSource::Result found = co_await elements->elementsFor(*noradId, _satelliteName, this);
    if (!self)
        co_return;
    if (!found.elements) {
        _nextEvent->setText(u"No elements"_s);
        _setProblem(found.message);
        Q_EMIT ready();
        co_return;
    }
    // The station sits at height 0, at the locator's latitude and longitude.
    _readout.emplace(_satelliteName, *found.elements, Geodetic{station->latitude, station->longitude, 0});
    // Uses whatever transponder is chosen now, which may have changed while the load waited.
    _readout->setRadio(_chosenRadio());
    // Old elements still serve; the operator reads why.
    _setProblem(found.message);
    // One tick right away fills the readings before the first timeout.
    _tick();
    _timer.start();
    Q_EMIT ready();
}

void LivePassPage::_tick()
{
    if (!_readout)
        return;
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    _readout->update(now);
    // Without a state, where the model fails, neither controller is ticked, so nothing is sent at
    // that moment.
    if (const auto& state = _readout->state()) {
        _radio.tick(now, state->look.rangeRateKmPerSecond);
        _rotator.tick(now, Direction{state->look.azimuth, state->look.elevation});
    }
    // The rotator follows the next pass once this one is over.
    const auto& pass = _readout->pass();
    // When the readout moves on to a pass with a different rise, the rotator is planned afresh for
    // it. _plannedPassRise holds the rise the current planner follows.
    if (_rotator.isEngaged() && pass && _plannedPassRise != pass->rise.unixMilliseconds)
        _engageRotator();
    _showPass();
    _showReadouts();
}

void LivePassPage::_showReadouts()
{
    const LivePassReadout::Texts t = _readout->texts();
    const std::array<const QString*, ReadoutCount> texts{&t.azimuth,  &t.elevation, &t.range,    &t.rangeRate,
                                                         &t.downlink, &t.uplink,    &t.pathLoss, &t.delay,
                                                         &t.locator,  &t.altitude,  &t.velocity};
    for (int i = 0; i < ReadoutCount; ++i) {
        // A label is set only when its text differs, so unchanged readings are left alone each
        // tick.
        if (_values[i]->text() != *texts[i])
            _values[i]->setText(*texts[i]);
    }
    _nextEvent->setText(t.nextEvent);
    const auto& state = _readout->state();
    // The satellite marker is drawn only at or above the horizon.
    if (state && state->look.elevation >= 0)
        _chart->setSatellite(EnlargedCompass::SkyPlace{state->look.azimuth, state->look.elevation});
    else
        _chart->setSatellite(std::nullopt);
    // The status lines are redrawn every tick as well.
    _showControls();
}

void LivePassPage::_showPass()
{
    const auto& pass = _readout->pass();
    const std::optional<double> rise = pass ? std::optional<double>(pass->rise.unixMilliseconds) : std::nullopt;
    // The chart is rebuilt only when the pass's rise changes, including to or from no pass. The
    // samples go to the painter as [azimuth, elevation] pairs and to the chart as sky places.
    if (rise == _shownPassRise)
        return;
    _shownPassRise = rise;
    QList<EnlargedCompass::SkyPlace> path;
    QVariantList samples;
    for (const Direction& d : _readout->passPath()) {
        path.append({d.azimuth, d.elevation});
        samples.append(QVariant(QVariantList{d.azimuth, d.elevation}));
    }
    if (!pass) {
        _chart->setPass(EnlargedCompassPainter({}, {}, {}, {}), {});
        return;
    }
    _chart->setPass(EnlargedCompassPainter(pass->rise.look.azimuth, pass->set.look.azimuth,
                                           pass->culmination.look.elevation, samples),
                    path);
}

void LivePassPage::_showControls()
{
    const bool radioOn = _radio.isEngaged();
    _radioButton->setText(radioOn ? u"Disengage"_s : u"Engage"_s);
    _rotatorButton->setText(_rotator.isEngaged() ? u"Disengage"_s : u"Engage"_s);
    // With no listed transponder the button can only be used to disengage.
    _radioButton->setEnabled(radioOn || !_choices.isEmpty());

    QString radio = LinkStatus::of(u"Radio"_s, _radio.downlinkRadio());
    // The frequency is shown only while engaged, because disengage keeps the last reading.
    if (const auto hz = _radio.reportedDownlinkHz(); radioOn && hz)
        radio += u", receiving on "_s + LivePassReadout::megahertz(double(*hz));
    // The uplink status is added only while that connection is in use.
    if (_radio.uplinkRadio().state() != HamlibConnection::State::Disengaged)
        radio += u"; "_s + LinkStatus::of(u"uplink radio"_s, _radio.uplinkRadio());
    _radioStatus->setText(radio);

    QString rotator = LinkStatus::of(u"Rotator"_s, _rotator.rotator());
    if (const auto at = _rotator.reported(); _rotator.isEngaged() && at)
        rotator += u", at %1° / %2°"_s.arg(at->azimuth, 0, 'f', 1).arg(at->elevation, 0, 'f', 1);
    // The end-stop note lasts as long as the planner for a pass with no fitting reading.
    if (const RotatorPlanner* planner = _rotator.planner(); planner && planner->pass().crossesEndStop())
        rotator += u" (crosses its end stop once in this pass)"_s;
    _rotatorStatus->setText(rotator);

    // The page's own problem comes first, then each connection's, one per line. The label hides
    // when there are none.
    QStringList problems;
    if (!_problem.isEmpty())
        problems << _problem;
    for (const HamlibConnection* link : {&_radio.downlinkRadio(), &_radio.uplinkRadio(), &_rotator.rotator()}) {
        if (!link->problem().isEmpty())
            problems << link->problem();
    }
    const QString text = problems.join(u'\n');
    if (_message->text() != text)
        _message->setText(text);
    _message->setVisible(!text.isEmpty());
}

void LivePassPage::_toggleRadio()
{
    if (_radio.isEngaged()) {
        _radio.disengage();
        return;
    }
    // Clearing the old problem first leaves only this attempt's outcome on show.
    _setProblem({});
    _engageRadio();
}

void LivePassPage::_engageRadio()
{
    const std::optional<SatelliteDefaults> row = _chosenRadio();
    if (!row) {
        _setProblem(u"No radio details are listed for %1."_s.arg(_satelliteName));
        return;
    }
    auto setup = RadioController::setupFor(_satelliteName, *row);
    if (const QString* reason = std::get_if<QString>(&setup)) {
        // A setup that cannot be built also stops a running radio, so the old plan does not keep
        // tuning.
        _radio.disengage();
        _setProblem(*reason);
        return;
    }
    RadioController::Setup& s = std::get<RadioController::Setup>(setup);
    // The page's links and step replace those setupFor took from the settings; the settings
    // themselves are left as they were.
    const QString links = _links->currentData().toString();
    s.plan.links = links == u"uplink"     ? DopplerLinks::UplinkOnly
                   : links == u"downlink" ? DopplerLinks::DownlinkOnly
                                          : DopplerLinks::Both;
    s.plan.stepHz = _step->value();
    _radio.engage(s);
}

void LivePassPage::_toggleRotator()
{
    if (_rotator.isEngaged()) {
        _rotator.disengage();
        // Forgetting the rise stops _tick from re-engaging the rotator.
        _plannedPassRise.reset();
        return;
    }
    _setProblem({});
    _engageRotator();
}

void LivePassPage::_engageRotator()
{
    if (!_readout || !_readout->pass()) {
        // With no pass known, the rotator is left disengaged and the reason is shown.
        _rotator.disengage();
        _plannedPassRise.reset();
        // searchSpanMs / 3 600 000 is 48 hours.
        _setProblem(u"No pass of %1 in the next %2 hours for the rotator to follow."_s.arg(
            _satelliteName, QString::number(LivePassReadout::searchSpanMs / 3'600'000)));
        return;
    }
    const PassFinder::Pass& pass = *_readout->pass();
    // Recorded so that _tick can tell when the readout has moved to another pass.
    _plannedPassRise = pass.rise.unixMilliseconds;
    // The planner takes the readout's sampled path, AOS first, and the rise and set times
    // truncated to whole milliseconds.
    const RotatorPlanner planner(RotatorController::limitsFromSettings(), _readout->passPath(),
                                 qint64(pass.rise.unixMilliseconds), qint64(pass.set.unixMilliseconds));
    _rotator.engage(Settings::rotatorHost.value(), quint16(Settings::rotatorPort.value()), planner);
}

void LivePassPage::_openQsoForm()
{
    // Without elements the form opens with only the satellite filled in.
    if (!_readout) {
        QsoEntry entry;
        entry.satellite = _satelliteName;
        Navigator::instance().push(new NewQsoPage(entry));
        return;
    }
    // Brought to this moment so the form's time and frequencies are those of the click, not of the
    // last tick.
    _readout->update(Clock::now().toMSecsSinceEpoch());
    const bool engaged = _radio.isEngaged();
    // Radio frequencies go in only while engaged. Either may still be none, for example before the
    // first read-back, and the readout then uses its corrected frequency.
    Navigator::instance().push(new NewQsoPage(_readout->qsoEntry(engaged ? _radio.reportedDownlinkHz() : std::nullopt,
                                                                 engaged ? _radio.uplinkHz() : std::nullopt)));
}

void LivePassPage::_transponderChosen()
{
    const std::optional<SatelliteDefaults> row = _chosenRadio();
    if (row) {
        // The step the settings give for this mode; the operator may change it here.
        const auto setup = RadioController::setupFor(_satelliteName, *row);
        if (const auto* s = std::get_if<RadioController::Setup>(&setup)) {
            // Blocking the signal stops the spin box from re-engaging the radio here, since the
            // radio is re-engaged once below.
            const QSignalBlocker quiet(_step);
            _step->setValue(int(s->plan.stepHz));
        }
    }
    if (_readout) {
        // Passing none removes the frequency readings.
        _readout->setRadio(row);
        _showReadouts();
    }
    if (_radio.isEngaged())
        _engageRadio();
}

std::optional<SatelliteDefaults> LivePassPage::_chosenRadio() const
{
    const int index = _transponders->currentIndex();
    // This also catches the placeholder entry shown when nothing is listed.
    if (index < 0 || index >= _choices.size())
        return std::nullopt;
    return _choices.at(index);
}

void LivePassPage::_setProblem(const QString& text)
{
    _problem = text;
    // Every change of problem redraws the status at once.
    _showControls();
}

void LivePassPage::rebuild()
{
    PushedPage::rebuild();
    for (SectionPanel* panel : std::as_const(_panels))
        panel->rebuild();
    // The sheet is rebuilt from the current theme colours on each rebuild.
    setStyleSheet(_styleSheet());
    update();
}

QString LivePassPage::_styleSheet() const
{
    const TextStyle base = FontConstants::globalFontStyle();
    const QColor text = ThemeColors::textPrimary();
    const QColor button = ThemeColors::secondaryButtonColor();
    const QColor primary = ThemeColors::primaryButtonColor();
    // The first arg call fills %1 to %9, and the second fills %10 to %14. Each call replaces the
    // lowest-numbered placeholders left, and %7 and %8 are used twice.
    return QStringLiteral(
               "QScrollArea#liveScroll, QWidget#liveContent { background: transparent; }"
               "QLabel#liveTitle { %1 }"
               "QLabel#nextEvent { %2 }"
               "QLabel#caption { %3 }"
               "QLabel#reading { %4 }"
               "QLabel#linkStatus { %5 }"
               "QLabel#problem { %6 }"
               "QComboBox, QSpinBox { %7 background: %8; border: 1px solid %9; border-radius: 6px; padding: 3px 6px; }"
               "QComboBox QAbstractItemView { %7 background: %8; }"
               "QPushButton { %10 background: %11; border: none; border-radius: 8px; padding: 7px 16px; }"
               "QPushButton:hover { background: %12; }"
               "QPushButton[primary=\"true\"] { background: %13; }"
               "QPushButton:disabled { color: %14; }")
        .arg(base.withSize(20).withWeight(QFont::Bold).withColor(text).styleSheet(),
             base.withSize(17).withWeight(QFont::Bold).withColor(ThemeColors::accentColor()).styleSheet(),
             base.withSize(12).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet(),
             base.withSize(14).withWeight(QFont::DemiBold).withColor(text).styleSheet(),
             base.withSize(12).withWeight(QFont::Normal).withColor(text).styleSheet(),
             base.withSize(12).withWeight(QFont::DemiBold).withColor(ThemeColors::textError()).styleSheet(),
             base.withSize(13).withWeight(QFont::Normal).withColor(text).styleSheet(),
             StyleSheet::color(ThemeColors::inputBackgroundColor()), StyleSheet::color(ThemeColors::fieldBorderColor()))
        .arg(base.withSize(13).withColor(QColor::fromRgb(Shade::white)).styleSheet(), StyleSheet::color(button),
             StyleSheet::color(button.lighter(115)), StyleSheet::color(primary),
             StyleSheet::color(ThemeColors::disabledButtonText()));
}
