#pragma once

#include "map/LayerGeometry.h"
#include "map/MapCamera.h"
#include "map/MapLayer.h"
#include "map/TileCoverage.h"
#include "map/TileLoader.h"
#include "map/TileSource.h"
#include "map/ui/MapAttribution.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <map>
#include <optional>

// A slippy map: raster tiles under ordered layers of polygons, lines and
// markers, moved by the operator (drag, wheel or touchpad pinch around the
// pointer, double-click, arrow keys, + and −, right-drag or Shift+arrows to
// rotate, N for north up) and by the page. It knows nothing of the page: the
// page puts shapes in layers and listens to the events.
class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    // Tests point the disk cache at a temporary folder and shorten the pauses.
    explicit MapView(const TileLoader::Options& tileOptions, QWidget* parent = nullptr);
    ~MapView() override;

    void setTileSource(const TileSource& source);
    const TileSource& tileSource() const { return _tiles.source(); }
    const TileLoader& tileLoader() const { return _tiles; }

    // The view has been shown with a size; the camera can be read.
    bool isReady() const { return _ready; }
    const MapCamera& camera() const { return _camera; }
    GeoBounds visibleBounds() const { return _camera.visibleBounds(); }

    // Moves made by the page: they emit cameraChanged, never moveEnded.
    void moveTo(GeoPoint center, double zoom);
    void moveTo(GeoPoint center, double zoom, double rotation);

    // Layers are drawn above the tiles in ascending order; setting a layer
    // replaces what it held, unless nothing in it moved by half a pixel or
    // more on screen (LayerMotion): then the view keeps what it shows and
    // does not repaint.
    void setLayer(int order, const MapLayer& layer);
    void clearLayer(int order);
    // What a layer holds; empty for a layer never set or cleared.
    MapLayer layer(int order) const;

    // The id of the topmost tappable marker under a point, or empty.
    QString markerAt(QPointF point) const;

    // How long a newly arrived tile takes to fade in; 0 switches it off.
    void setFadeDuration(std::chrono::milliseconds duration) { _fadeDuration = duration; }

    QSize sizeHint() const override { return {800, 600}; }

    // How many times the tiles were drawn into the picture under the layers:
    // only a move of the camera, a tile or the look redraws them.
    int tileRenderCount() const { return _tileRenderCount; }

Q_SIGNALS:
    void ready();
    // Every change of centre, zoom, rotation or size, whoever made it.
    void cameraChanged(const MapCamera& camera);
    // A move by the operator has come to rest (drag released, wheel or pinch
    // paused, key pressed).
    void moveEnded(const MapCamera& camera);
    void doubleTapZoomEnded(const MapCamera& camera);
    // A click that was not part of a drag or a double-click; markerId is the
    // tapped marker's id or empty.
    void tapped(GeoPoint position, const QString& markerId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int maxRepaintRects = 64;
    struct Layer {
        LayerGeometry geometry;
        QList<QImage> sprites;
        QStringList spriteLooks;
        qreal spriteRatio = 0.0;
    };
    enum class Drag { None, Pending, Pan, Rotate };

    void setCamera(const MapCamera& camera);
    void afterCameraChange();
    void becomeReadyIfShown();
    void renderSprites(Layer& layer);
    // Where the layer is drawn now, its geometry brought to the camera.
    QRegion shownRegion(Layer& layer);
    void repaintOnly(const QRegion& changed);
    void onTileReady(TileId tile);
    void redrawTiles();
    void renderTilesPicture();
    void renderScene(const QRegion& stale);
    double tileOpacity(TileId tile) const;
    void endOperatorMove();
    void startZoomAnimation(QPointF anchor, double targetZoom);

    MapCamera _camera{GeoPoint{0.0, 0.0}, 3.0, QSizeF()};
    TileLoader _tiles;
    QList<TileCoverage::Slot> _slots;
    // Mutable: the geometry is a cache that hit-tests bring up to date.
    mutable std::map<int, Layer> _layers;
    MapAttribution _attribution;
    bool _ready = false;

    Drag _drag = Drag::None;
    QPointF _pressAt;
    QPointF _lastPointer;
    QTimer _tapTimer;
    std::optional<QPointF> _pendingTap;
    QTimer _wheelSettle;
    QVariantAnimation _zoomAnimation;
    QPointF _zoomAnchor;

    std::chrono::milliseconds _fadeDuration{180};
    QElapsedTimer _clock;
    QHash<TileId, qint64> _arrivedAt;
    QTimer _fadeTimer;

    // The tiles as last drawn, which the layers are painted over; null when
    // they must be drawn again.
    QImage _tilesPicture;
    int _tileRenderCount = 0;
    // The tiles with the layers over them as last drawn. What repaints over
    // the map (a pulsing banner, a label's new text) takes the map from here
    // instead of drawing every shape beneath it again; _sceneStale is the
    // part the layers' changes have left to draw again.
    QImage _scene;
    QRegion _sceneStale;
};
