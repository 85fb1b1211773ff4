#pragma once

#include "SettablePositionSource.h"
#include "geo/GeoPoint.h"
#include "location/LocationService.h"
#include "map/TileLoader.h"
#include "map/ui/CameraController.h"
#include "map/ui/GridLocatorPage.h"
#include "map/ui/MapView.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

// The Map tab page as its tests open it: tiles cached in a test's folder, a
// position source with `device` (if any) that answers `error` instead when
// one is given, shown at `size` and ready. nullptr when the map never got
// ready. `sourceOut`, when given, receives the source so that a test can
// change its answers later.
namespace MapPageOpener {

inline std::unique_ptr<GridLocatorPage> open(const QString& cacheFolder, QSize size, std::optional<GeoPoint> device,
                                             std::optional<QGeoPositionInfoSource::Error> error,
                                             SettablePositionSource** sourceOut = nullptr)
{
    auto* source = new SettablePositionSource;
    if (sourceOut)
        *sourceOut = source;
    if (device)
        source->setPosition(device->latitude, device->longitude, 519.0);
    if (error)
        source->setError(*error);
    TileLoader::Options options;
    options.cacheFolder = cacheFolder;
    auto page = std::make_unique<GridLocatorPage>(std::make_unique<LocationService>(source), options);
    page->mapView()->setFadeDuration(std::chrono::milliseconds(0));
    QSignalSpy initialized(page.get(), &GridLocatorPage::initialized);
    // A ready map turns to the device's position a moment later and settles
    // there; a test moves the view only after that.
    QSignalSpy settled(page->findChild<CameraController*>(), &CameraController::settled);
    page->resize(size);
    page->show();
    if (!initialized.wait(5000) || !QTest::qWaitFor([&] { return page->isMapReady(); }, 5000))
        return nullptr;
    if (settled.isEmpty() && !settled.wait(5000))
        return nullptr;
    return page;
}

// The view comes to rest where an operator left it.
inline void settle(GridLocatorPage& page, GeoPoint center, double zoom, double rotation = 0.0)
{
    page.mapView()->moveTo(center, zoom, rotation);
    Q_EMIT page.mapView()->moveEnded(page.mapView()->camera());
}

}  // namespace MapPageOpener
