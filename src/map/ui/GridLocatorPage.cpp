/*
 * Assembles the map tab: a stacked layout switches between a loading view and the map area, where
 * a column of control buttons and a details panel float over the map view. The constructor creates
 * the controllers in dependency order: station, then camera, then grid, pin, markers, tracking and
 * follow, each given the ones built before it. It routes their changed and message signals to
 * _showState, _updateDetails, _updateControls or the snack bar. _updateControls restyles and shows
 * or hides each button from the controllers' state, and _updateDetails gathers their values into
 * the panel's state. _initializeMap starts from the event loop: it shows the map on the next turn
 * while the station is located and the grid hunters load.
 */
#include "map/ui/GridLocatorPage.h"

#include "core/Log.h"
#include "kit/BusyIndicator.h"
#include "kit/Navigator.h"
#include "kit/ThemeColors.h"
#include "location/LocationService.h"
#include "map/LocatorJump.h"
#include "map/TileSource.h"
#include "map/ui/GridHuntingLayers.h"
#include "map/ui/GridInputDialog.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapDetailsPanel.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "map/ui/SatelliteLayers.h"
#include "map/ui/StationMarkersLayer.h"
#include "platform/ui/MessageBar.h"
#include "tracking/SatelliteTracker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using ThemeColors::MapControl;

namespace {

// How long each message bar stays on screen, in seconds.
constexpr int snackSeconds = 3;

}  // namespace

// Uses a location service of its own and the default tile options.
GridLocatorPage::GridLocatorPage(QWidget* parent)
    : GridLocatorPage(std::make_unique<LocationService>(), TileLoader::Options{}, parent)
{}

GridLocatorPage::GridLocatorPage(std::unique_ptr<LocationService> location, const TileLoader::Options& tiles,
                                 QWidget* parent)
    : Page(parent),
      _stack(new QStackedLayout(this)),
      _loadingView(new QWidget(this)),
      _loadingText(new QLabel(_loadingView)),
      _mapArea(new QWidget(this)),
      _map(new MapView(tiles, _mapArea)),
      _controls(new QWidget(_mapArea)),
      _details(new MapDetailsPanel(_mapArea)),
      _station(new StationController(std::move(location), this)),
      _camera(new CameraController(_map, _station, this)),
      _grid(new GridController(_map, _camera, this)),
      _pin(new PinController(_map, _station, _camera, this)),
      _markers(new StationMarkersLayer(_map, MapLayerOrder::stationMarkers, _station, _pin, this)),
      _tracking(new TrackingController(this, _map, _station, _camera, this)),
      _follow(new FollowController(_map, _camera, _tracking->tracker(), this))
{
    auto* loading = new QVBoxLayout(_loadingView);
    loading->addStretch(1);
    auto* spinner = new BusyIndicator(36, ThemeColors::mapLoadingIndicatorColor(), _loadingView);
    loading->addWidget(spinner, 0, Qt::AlignHCenter);
    loading->addSpacing(8);
    _loadingText->setAlignment(Qt::AlignCenter);
    loading->addWidget(_loadingText, 0, Qt::AlignHCenter);
    loading->addStretch(1);

    // The control column floats over the map's bottom-right corner.
    auto* mapLayout = new QGridLayout(_mapArea);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(_map, 0, 0);
    mapLayout->addWidget(_controls, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    _addButtons();

    _stack->addWidget(_loadingView);
    _stack->addWidget(_mapArea);
    // The tile source follows the settings and the current colour scheme. rebuild sets it again
    // only when that choice differs.
    _map->setTileSource(TileSource::fromSettings(ThemeColors::darkScheme()));
    // The panel floats over the map's top edge, its shadow reaching past it.
    _mapArea->installEventFilter(this);
    // Raised so that the panel lies above the map and the control column.
    _details->raise();

    _connectButtons();
    connect(_map, &MapView::tapped, this, &GridLocatorPage::_onMapTap);
    connect(_station, &StationController::changed, this, &GridLocatorPage::_showState);
    connect(_station, &StationController::messageRaised, this, &GridLocatorPage::_showSnackBar);
    connect(_camera, &CameraController::changed, this, &GridLocatorPage::_updateDetails);
    connect(_grid, &GridController::changed, this, &GridLocatorPage::_showState);
    connect(_grid, &GridController::messageRaised, this, &GridLocatorPage::_showSnackBar);
    connect(_pin, &PinController::changed, this, &GridLocatorPage::_showState);
    connect(_tracking, &TrackingController::changed, this, &GridLocatorPage::_showState);
    connect(_follow, &FollowController::changed, this, &GridLocatorPage::_updateControls);
    connect(_tracking->tracker(), &SatelliteTracker::messageRaised, this, &GridLocatorPage::_showSnackBar);
    connect(_tracking, &TrackingController::messageRaised, this, &GridLocatorPage::_showSnackBar);

    // Run once here, so the loading text, the markers and the buttons match the current state
    // before initialisation begins.
    rebuild();
    // Started from the event loop: the loading view reaches the screen before
    // the desktop's location service is asked anything.
    QTimer::singleShot(0, this, [this] { _initializeMap(); });
}

GridLocatorPage::~GridLocatorPage() = default;

void GridLocatorPage::_addButtons()
{
    auto* column = new QVBoxLayout(_controls);
    column->setContentsMargins(0, 0, 10, 20);
    column->setSpacing(0);
    // Top to bottom, which is also the Tab order; each with the name a screen
    // reader says and a tooltip shows, and the key that does the same.
    struct Control {
        const char* id;
        const char* name;
        const char* keyHint;
        QList<QKeySequence> keys;
    };
    // This order sets the layout, the Tab order and the keys of _buttons. The ids looked up in
    // _connectButtons and _updateControls must match these strings, or the lookup finds no button.
    const Control order[] = {
        {"toggle_iss", "Satellite tracking", "T", {Qt::Key_T}},
        {"toggle_ground_track", "Ground track", "R", {Qt::Key_R}},
        {"follow_satellite", "Follow satellite", "F", {Qt::Key_F}},
        {"live_pass", "Live pass view", "P", {Qt::Key_P}},
        {"toggle_grid", "Grid", "G", {Qt::Key_G}},
        {"enter_grid", "Enter Grid Location", "L", {Qt::Key_L}},
        {"zoom_in", "Zoom in", "+", {Qt::Key_Plus, Qt::Key_Equal}},
        {"zoom_out", "Zoom out", "\u2212", {Qt::Key_Minus, Qt::Key_Underscore}},
        {"point_north", "Point north", "N", {Qt::Key_N}},
        {"center_north", "Remove pin", "Backspace", {Qt::Key_Backspace}},
        {"go_to_qth", "Go to QTH", "H", {Qt::Key_H}},
        {"go_to_current", "Go to my location", "Y", {Qt::Key_Y}},
    };
    for (const Control& control : order) {
        const QString id = QLatin1String(control.id);
        auto* button = new MapControlButton(id, QString::fromLatin1(control.name), _controls);
        button->setKeyHint(QString::fromUtf8(control.keyHint));
        // A button that hides keeps its room, so that none of the others
        // moves under the pointer when tracking or a pin shows or hides one.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        // A click leaves the keyboard with the map; Tab still reaches it.
        button->setFocusPolicy(Qt::TabFocus);
        if (!_buttons.isEmpty())
            column->addSpacing(_buttons.size() == 1 ? 2 : 4);
        column->addWidget(button);
        // Looking up an id that was never inserted gives a null pointer.
        _buttons.insert(id, button);

        // The keys work wherever the focus is inside the tab, and only for a
        // button the operator could press now.
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(control.keys);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The key press reaches the button only while it is visible and enabled. Otherwise the key
        // does nothing.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (!button->isHidden() && button->isEnabled())
                button->click();
        });
    }
}

void GridLocatorPage::_connectButtons()
{
    // Each click first gives focus back to the map and then runs its action. The lookup by id must
    // find a button, or there is nothing to connect to.
    const auto onClick = [this](const char* id, auto action) {
        connect(_buttons.value(QLatin1String(id)), &QAbstractButton::clicked, this, [this, action] {
            // Arrows and +/− go on moving the map after any button; a dialog
            // a button opens takes the keyboard and gives it back to the map.
            _map->setFocus(Qt::OtherFocusReason);
            action();
        });
    };
    onClick("toggle_iss", [this] { _tracking->toggle(); });
    onClick("toggle_ground_track", [this] { _tracking->toggleGroundTrack(); });
    onClick("follow_satellite", [this] { _follow->toggle(); });
    onClick("live_pass", [this] {
        // Opens the live pass view only for a selected satellite. With nothing selected, the click
        // does nothing.
        if (const QString& selected = _tracking->tracker()->selectedSatellite(); !selected.isEmpty())
            Navigator::instance().open(Navigator::Destination::LivePass, selected);
    });
    onClick("toggle_grid", [this] { _grid->toggle(); });
    onClick("enter_grid", [this] { _showGridInputDialog(); });
    onClick("zoom_in", [this] { _camera->zoomIn(); });
    onClick("zoom_out", [this] { _camera->zoomOut(); });
    onClick("point_north", [this] { _camera->pointNorth(); });
    onClick("center_north", [this] { _pin->remove(); });
    onClick("go_to_qth", [this] {
        if (const std::optional<GeoPoint> qth = _station->qthLocation())
            _camera->goTo(*qth);
    });
    onClick("go_to_current", [this] {
        if (const std::optional<GeoPoint> device = _station->currentLocation())
            _camera->goTo(*device);
    });
}

MapControlButton* GridLocatorPage::controlButton(const QString& identifier) const
{
    return _buttons.value(identifier);
}

void GridLocatorPage::rebuild()
{
    _loadingText->setText(QStringLiteral("Loading map…"));
    QFont font = _loadingText->font();
    font.setPixelSize(12);
    _loadingText->setFont(font);
    QPalette palette = _loadingText->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::mapLoadingTextColor());
    _loadingText->setPalette(palette);
    const TileSource source = TileSource::fromSettings(ThemeColors::darkScheme());
    // The source is set again only when it differs from the map's current one.
    if (!(source == _map->tileSource()))
        _map->setTileSource(source);
    _markers->redraw();
    _showState();
    update();
}

QCoro::Task<> GridLocatorPage::_initializeMap()
{
    // The coroutine resumes after awaits, when the page may have been destroyed. Each resume
    // checks self before touching members.
    QPointer<GridLocatorPage> self(this);
    _isLoading = true;
    _stack->setCurrentWidget(_loadingView);
    // The station is loaded before it is located.
    _station->loadStation();
    // The map does not wait for the location service: most desktops have
    // none, and a source that never answers would hold "Loading map…" for
    // its whole time-out. A position that comes later moves the map there.
    QTimer::singleShot(0, this, [this] {
        _isLoading = false;
        _stack->setCurrentWidget(_mapArea);
        _showState();
    });
    // The worked squares and rings stand around the station from the
    // settings, so they are drawn while the location service is still asked.
    QCoro::Task<> hunting = _grid->hunting()->load();
    try {
        co_await _station->locate();
        if (!self)
            co_return;
        co_await std::move(hunting);
        if (!self)
            co_return;
        // Following starts only after locating and the hunting load have both completed without an
        // exception.
        _station->startFollowing();
    } catch (...) {
        const QString error = currentExceptionText();
        qCWarning(lcMap) << "map initialisation failed:" << error;
        if (!self)
            co_return;
        _showSnackBar(QStringLiteral("Error initializing map: ") + error);
    }
    // Reached after success or a handled error. A page destroyed during an await returns earlier
    // and emits nothing.
    _showState();
    Q_EMIT initialized();
}

bool GridLocatorPage::eventFilter(QObject* watched, QEvent* event)
{
    // The panel is placed anew on each resize of the map area, and the event then goes on to the
    // base filter.
    if (watched == _mapArea && event->type() == QEvent::Resize)
        _details->placeIn(_mapArea->rect());
    return Page::eventFilter(watched, event);
}

void GridLocatorPage::_onMapTap(GeoPoint position, const QString& markerId)
{
    // A satellite marker selects its satellite; a tap anywhere else, on the
    // station, "You" or pin marker too, drops the pin where it landed.
    if (const std::optional<QString> satellite = SatelliteLayers::satelliteFromMarker(markerId)) {
        _tracking->tracker()->selectSatellite(*satellite);
        return;
    }
    _pin->drop(position, false);
}

void GridLocatorPage::_showGridInputDialog()
{
    GridInputDialog* dialog = GridInputDialog::present(this);
    // The dialog deletes itself when closed, and the connection goes with it.
    connect(dialog, &GridInputDialog::submitted, this, &GridLocatorPage::_handleGridInput);
    Q_EMIT gridInputRequested();
}

void GridLocatorPage::_handleGridInput(const QString& text)
{
    // The reading is one of three cases. Ignored does nothing, Rejected shows the invalid-locator
    // text, and a GeoPoint drops a pin there and moves the camera.
    const LocatorJump::Reading reading = LocatorJump::read(text);
    if (std::holds_alternative<LocatorJump::Ignored>(reading))
        return;
    if (std::holds_alternative<LocatorJump::Rejected>(reading)) {
        _showSnackBar(LocatorJump::invalidText);
        return;
    }
    const GeoPoint point = std::get<GeoPoint>(reading);
    _pin->drop(point, true);
    // The frame is computed from the chosen point, the device location if there is one, and the
    // current zoom.
    _camera->jump(LocatorJump::frame(point, _station->currentLocation(), _camera->zoom()));
}

void GridLocatorPage::_showState()
{
    _updateControls();
    _updateDetails();
}

void GridLocatorPage::_updateControls()
{
    using GlyphIcon::Style;
    // Sets a button's glyph, fill and style, which default to filled, and shows or hides it. The
    // id must exist among _buttons.
    auto set = [this](const QString& id, const QString& glyph, MapControl fill, bool shown,
                      Style style = Style::Filled) {
        MapControlButton* button = _buttons.value(id);
        button->setLook(glyph, fill, style);
        button->setVisible(shown);
    };
    const bool tracking = _tracking->isTracking();
    const bool groundTrack = _tracking->showGroundTrack();
    const bool grid = _grid->isShown();
    set(QStringLiteral("toggle_iss"), QStringLiteral("satellite_alt"),
        tracking ? MapControl::Tracking : MapControl::Off, true, tracking ? Style::Filled : Style::Outlined);
    // Tracking cannot be toggled while fetching. The busy dot shows only while tracking and
    // fetching at once.
    _buttons[QStringLiteral("toggle_iss")]->setEnabled(!_tracking->isFetching());
    _buttons[QStringLiteral("toggle_iss")]->setBusyDot(tracking && _tracking->isFetching());
    set(QStringLiteral("toggle_ground_track"), QStringLiteral("timeline"),
        groundTrack ? MapControl::GroundTrack : MapControl::Off, tracking && _tracking->isSatelliteSelected(),
        groundTrack ? Style::Filled : Style::Outlined);
    const bool following = _follow->isOn();
    set(QStringLiteral("follow_satellite"), QStringLiteral("center_focus_strong"),
        following ? MapControl::Tracking : MapControl::Off, tracking && _tracking->isSatelliteSelected(),
        following ? Style::Filled : Style::Outlined);
    set(QStringLiteral("live_pass"), QStringLiteral("settings_input_antenna"), MapControl::Tracking,
        tracking && _tracking->isSatelliteSelected());
    set(QStringLiteral("toggle_grid"), grid ? QStringLiteral("grid_on") : QStringLiteral("grid_off"),
        grid ? MapControl::Grid : MapControl::Off, true);
    set(QStringLiteral("enter_grid"), QStringLiteral("edit_location"), MapControl::EnterGrid, true);
    set(QStringLiteral("zoom_in"), QStringLiteral("zoom_in"), MapControl::Zoom, true);
    set(QStringLiteral("zoom_out"), QStringLiteral("zoom_out"), MapControl::Zoom, true);
    set(QStringLiteral("point_north"), QStringLiteral("navigation"), MapControl::North, true);
    // returnsToView switches the pin button between the undo and close glyphs and between its two
    // spoken names.
    const bool returns = _pin->returnsToView();
    set(QStringLiteral("center_north"), returns ? QStringLiteral("undo") : QStringLiteral("close"), MapControl::Pin,
        _pin->location().has_value());
    _buttons[QStringLiteral("center_north")]->setName(returns ? QStringLiteral("Return to previous view")
                                                              : QStringLiteral("Remove pin"));
    set(QStringLiteral("go_to_qth"), QStringLiteral("home"), MapControl::Station, qthLocation().has_value());
    set(QStringLiteral("go_to_current"), QStringLiteral("my_location"), MapControl::Device,
        currentLocation().has_value());
}

void GridLocatorPage::_updateDetails()
{
    MapDetails::State state;
    state.currentGrid = _camera->currentGrid();
    state.zoom = _camera->zoom();
    state.device = _station->currentLocation();
    if (!state.device)
        state.stationStandIn = _station->qthLocation();
    state.station = _station->qthLocation();
    state.workedSquares = _grid->hunting()->shownWorkedSquares();
    state.pin = _pin->location();
    state.pinDistance = _pin->distance();
    // Tracking fills its own fields last, after the page's values are set.
    _tracking->fillDetails(state);
    _details->setState(state);
}

void GridLocatorPage::_showSnackBar(const QString& text)
{
    // Every message from the controllers and the tracker goes through this one call with the same
    // duration.
    MessageBar::showMessage(this, text, snackSeconds);
}
