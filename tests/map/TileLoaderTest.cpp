// The tile stack against a local tile server: what is asked of the server,
// how often, with which User-Agent, and what comes from disk.

#include "FakeTileServer.h"

#include "core/Clock.h"
#include "map/MapCamera.h"
#include "map/TileCoverage.h"
#include "map/TileDiskCache.h"
#include "map/TileLoader.h"
#include "map/TileSource.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

QString pathOf(TileId tile)
{
    return QStringLiteral("/%1.png").arg(tile.toString());
}

}  // namespace

// init gives each test a fresh fake server, an empty temporary cache folder and a frozen clock, so
// disk contents and time-based expiry start the same in every test.
class TileLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void tileAddresses_data();
    void tileAddresses();
    void expiryFromHeaders_data();
    void expiryFromHeaders();

    void memoryCacheKeepsToItsCap();
    void diskCacheKeepsToItsCap();
    void viewTilesAreRequestedOnceWithTheUserAgent();
    void atMostTwoRequestsAtATime();
    void tilesThatLeftTheViewAreCancelled();
    void secondStartComesFromDisk();
    void expiryIsHonoured_data();
    void expiryIsHonoured();
    void failuresAreMarkedWithoutARequestStorm_data();
    void failuresAreMarkedWithoutARequestStorm();

private:
    // Every loader made here shares the test's cache folder, so a second loader in one test sees
    // what an earlier one stored on disk.
    std::unique_ptr<TileLoader> newLoader(std::chrono::milliseconds timeout = 15000ms);
    // Asks for the tiles and waits until nothing is pending.
    void load(TileLoader& loader, const QList<TileId>& tiles);

    std::unique_ptr<FakeTileServer> _server;
    std::unique_ptr<QTemporaryDir> _cacheDir;
    // A fixed camera at zoom 5 over an 800 by 600 view; TileCoverage turns it into the tile list
    // that most tests request.
    const MapCamera _view{{48.0, 11.0}, 5.0, QSizeF(800, 600)};
};

void TileLoaderTest::init()
{
    // Freezing the clock makes the disk cache's expiry arithmetic exact and lets tests move time
    // forward; cleanup restores it.
    Clock::setForTesting(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    _server = std::make_unique<FakeTileServer>();
    QVERIFY(_server->start());
    _cacheDir = std::make_unique<QTemporaryDir>();
}

void TileLoaderTest::cleanup()
{
    // The temporary directory is replaced at the next init, and QTemporaryDir removes the old
    // folder with its cached tiles.
    _server.reset();
    Clock::resetForTesting();
}

std::unique_ptr<TileLoader> TileLoaderTest::newLoader(std::chrono::milliseconds timeout)
{
    TileLoader::Options options;
    options.cacheFolder = _cacheDir->path();
    options.timeout = timeout;
    auto loader = std::make_unique<TileLoader>(options);
    // Light theme with the fake server's template, so every tile address points at the local
    // server.
    loader->setSource(TileSource::forTheme(false, _server->lightTemplate()));
    return loader;
}

void TileLoaderTest::load(TileLoader& loader, const QList<TileId>& tiles)
{
    QSignalSpy idle(&loader, &TileLoader::idle);
    loader.request(tiles);
    // The wait is skipped when request left nothing pending, for example when every tile was
    // already held; the final check holds either way.
    if (loader.pendingCount() > 0)
        QVERIFY(idle.wait(20000));
    QCOMPARE(loader.pendingCount(), 0);
}

void TileLoaderTest::tileAddresses_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("url");  // of tile 5/17/11
    QTest::addColumn<bool>("warned");
    // Rows with an unusable template fall back to the theme's default address and set a warning
    // instead of failing.
    QTest::newRow("public light") << false << QString() << "https://tile.openstreetmap.org/5/17/11.png" << false;
    // (17 + 11) % 4 = 0: subdomain a, the same for this tile every time.
    QTest::newRow("public dark, subdomain by tile")
        << true << QString() << "https://a.basemaps.cartocdn.com/dark_all/5/17/11.png" << false;
    QTest::newRow("local server") << false << "http://127.0.0.1:8080/{z}/{x}/{y}.png"
                                  << "http://127.0.0.1:8080/5/17/11.png" << false;
    // Refused for its scheme even though it has every placeholder.
    QTest::newRow("file address refused") << false << "file:///etc/{z}/{x}/{y}"
                                          << "https://tile.openstreetmap.org/5/17/11.png" << true;
    QTest::newRow("missing {y} refused") << true << "https://example.org/{z}/{x}.png"
                                         << "https://a.basemaps.cartocdn.com/dark_all/5/17/11.png" << true;
    // It has all placeholders but is not an address.
    QTest::newRow("not an address") << false << "tiles {z} {x} {y}"
                                    << "https://tile.openstreetmap.org/5/17/11.png" << true;
}

void TileLoaderTest::tileAddresses()
{
    QFETCH(bool, dark);
    QFETCH(QString, urlTemplate);
    QFETCH(QString, url);
    QFETCH(bool, warned);
    const TileSource source = TileSource::forTheme(dark, urlTemplate);
    // Every row checks the address of tile z 5, x 17, y 11.
    QCOMPARE(source.url({5, 17, 11}).toString(), url);
    QCOMPARE(!source.warning().isEmpty(), warned);
    // Attribution follows only the theme, so a custom or refused template keeps the same credit
    // text and link.
    QCOMPARE(source.attributionText(), dark ? QStringLiteral("© OpenStreetMap contributors © CARTO")
                                            : QStringLiteral("© OpenStreetMap contributors"));
    QCOMPARE(source.attribution().first().link, QUrl(QStringLiteral("https://www.openstreetmap.org/copyright")));
}

void TileLoaderTest::expiryFromHeaders_data()
{
    QTest::addColumn<QList<QNetworkReply::RawHeaderPair>>("headers");
    QTest::addColumn<qint64>("freshSeconds");  // -1: not kept
    const qint64 week = 7 * 24 * 3600;
    QTest::newRow("max-age") << QList<QNetworkReply::RawHeaderPair>{{"Cache-Control", "public, max-age=3600"}}
                             << 3600LL;
    // Header names match regardless of case, and max-age is used even when an Expires header is
    // also present.
    QTest::newRow("max-age wins over Expires")
        << QList<QNetworkReply::RawHeaderPair>{{"Expires", "Mon, 01 Jun 2026 13:00:00 GMT"},
                                               {"cache-control", "max-age=60"}}
        << 60LL;
    // Two hours after the now used below gives 7200 seconds.
    QTest::newRow("Expires") << QList<QNetworkReply::RawHeaderPair>{{"Expires", "Mon, 01 Jun 2026 14:00:00 GMT"}}
                             << 7200LL;
    // An Expires value that cannot be read gives an expiry equal to now rather than none, so the
    // tile is kept but counts as stale at once.
    QTest::newRow("unreadable Expires is already stale")
        << QList<QNetworkReply::RawHeaderPair>{{"Expires", "0"}} << 0LL;
    // With neither header the tile stays fresh for seven days.
    QTest::newRow("nothing said: a week") << QList<QNetworkReply::RawHeaderPair>{} << week;
    QTest::newRow("no-cache: revalidate each time")
        << QList<QNetworkReply::RawHeaderPair>{{"Cache-Control", "no-cache"}} << 0LL;
    QTest::newRow("no-store: not kept") << QList<QNetworkReply::RawHeaderPair>{{"Cache-Control", "no-store"}} << -1LL;
}

void TileLoaderTest::expiryFromHeaders()
{
    QFETCH(QList<QNetworkReply::RawHeaderPair>, headers);
    QFETCH(qint64, freshSeconds);
    // expiryFrom takes now as an argument, so this test does not depend on the clock set in init.
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    const std::optional<QDateTime> expiry = TileDiskCache::expiryFrom(headers, now);
    if (freshSeconds < 0) {
        QVERIFY(!expiry);
        return;
    }
    QVERIFY(expiry);
    // The freshness span in seconds; for example, max-age=3600 puts the expiry 3600 s after now.
    QCOMPARE(now.secsTo(*expiry), freshSeconds);
}

void TileLoaderTest::memoryCacheKeepsToItsCap()
{
    // One 256 by 256 tile at four bytes per pixel is 262144 bytes, and the cap holds four of them.
    constexpr qint64 tileBytes = 256 * 256 * 4;
    TileMemoryCache memory(4 * tileBytes);
    const QImage tile = FakeTileServer::tileImage(0, 0, 0, false);
    // Ten inserts into a cap of four tiles: the oldest are evicted, so x 9 stays and x 0 is gone.
    for (int x = 0; x < 10; ++x)
        memory.insert({4, x, 0}, tile);
    QVERIFY(memory.bytes() <= 4 * tileBytes);
    QVERIFY(memory.contains({4, 9, 0}));
    QVERIFY(!memory.contains({4, 0, 0}));
    // A view needing more tiles than the cap holds widens it.
    memory.ensureRoomFor(12);
    for (int x = 0; x < 12; ++x)
        memory.insert({5, x, 0}, tile);
    QVERIFY(memory.contains({5, 0, 0}));
    QCOMPARE(memory.maximumBytes(), 12 * tileBytes);
}

void TileLoaderTest::diskCacheKeepsToItsCap()
{
    // Sixty bodies of 50 KiB go against a 1 MiB cap.
    constexpr qint64 cap = 1024 * 1024;
    TileDiskCache disk(_cacheDir->path(), cap);
    const QByteArray body(50 * 1024, 'x');
    for (int x = 0; x < 60; ++x)
        disk.store(QUrl(QStringLiteral("http://127.0.0.1/5/%1/0.png").arg(x)), body, {}, Clock::now());
    // 3 MB went in; eviction runs as each file lands, so the newest may
    // stand above the cap until the next one.
    QVERIFY2(disk.size() <= cap + body.size() + 4096, qPrintable(QString::number(disk.size())));
    // The last stored address must survive eviction, so eviction removes older files before newer
    // ones.
    QVERIFY(disk.find(QUrl(QStringLiteral("http://127.0.0.1/5/59/0.png"))));
}

void TileLoaderTest::viewTilesAreRequestedOnceWithTheUserAgent()
{
    auto loader = newLoader();
    // Every tile of the view must load, be asked for exactly once, and carry a User-Agent of the
    // form name/x.y.z (+contact).
    const QList<TileId> tiles = TileCoverage::tiles(_view);
    load(*loader, tiles);
    for (const TileId tile : tiles) {
        QVERIFY(loader->image(tile));
        QCOMPARE(_server->requestCountFor(pathOf(tile)), 1);
    }
    // The total equals the tile count, so no request went out for a tile outside the list.
    QCOMPARE(_server->requestCount(), tiles.size());
    const QRegularExpression honest(QStringLiteral(R"(^Orbiqa/\d+\.\d+\.\d+ \(\+support@orbiqa\.app\)$)"));
    // One recorded User-Agent per request.
    QCOMPARE(_server->userAgents().size(), tiles.size());
    for (const QByteArray& agent : _server->userAgents())
        QVERIFY2(honest.match(QString::fromLatin1(agent)).hasMatch(), agent.constData());

    // Asked again (every repaint and small pan does): nothing new goes out.
    load(*loader, tiles);
    QCOMPARE(_server->requestCount(), tiles.size());
}

void TileLoaderTest::atMostTwoRequestsAtATime()
{
    // A 100 ms delay keeps requests open long enough to overlap, so mostOpenAtOnce would show any
    // third parallel request.
    _server->setDelay(100ms);
    auto loader = newLoader();
    const QList<TileId> tiles = TileCoverage::tiles(_view);
    // With at least eight tiles, the loader has to queue many of them behind the limit.
    QVERIFY(tiles.size() >= 8);
    load(*loader, tiles);
    QCOMPARE(_server->requestCount(), tiles.size());
    // Exactly two: a lower value would mean the requests ran one after another.
    QCOMPARE(_server->mostOpenAtOnce(), 2);
}

void TileLoaderTest::tilesThatLeftTheViewAreCancelled()
{
    // Each answer takes 300 ms, so the first two requests are still open when the view changes.
    _server->setDelay(300ms);
    auto loader = newLoader();
    const QList<TileId> first = TileCoverage::tiles(_view);
    loader->request(first);
    // Only two requests run at once, so the server sees exactly two before any answer returns.
    QTRY_COMPARE(_server->requestCount(), 2);

    // Panned half a world away before the first answers came.
    const QList<TileId> second = TileCoverage::tiles(MapCamera({-30.0, -120.0}, 5.0, QSizeF(800, 600)));
    // Queued tiles of the first view must never be sent, and the two already in flight must leave
    // no image.
    load(*loader, second);
    int firstAsked = 0;
    for (const TileId tile : first) {
        firstAsked += _server->requestCountFor(pathOf(tile));
        QVERIFY(!loader->image(tile));
    }
    // Only the two requests already sent reached the server; the rest were dropped from the queue.
    QCOMPARE(firstAsked, 2);
    for (const TileId tile : second)
        QVERIFY(loader->image(tile));
    // Those two requests plus one for each tile of the new view.
    QCOMPARE(_server->requestCount(), 2 + second.size());
}

void TileLoaderTest::secondStartComesFromDisk()
{
    const QList<TileId> tiles = TileCoverage::tiles(_view);
    {
        auto loader = newLoader();
        load(*loader, tiles);
    }
    // Counts are cleared so that only the second start's requests are checked.
    _server->resetCounts();
    auto again = newLoader();
    load(*again, tiles);
    // No requests at all: every tile comes from the disk cache filled by the first loader.
    QCOMPARE(_server->requestCount(), 0);
    for (const TileId tile : tiles)
        QVERIFY(again->image(tile));
}

void TileLoaderTest::expiryIsHonoured_data()
{
    QTest::addColumn<std::optional<qint64>>("maxAge");
    QTest::addColumn<std::optional<qint64>>("expiresIn");
    QTest::addColumn<qint64>("later");  // seconds until the next start
    QTest::addColumn<bool>("asksAgain");
    const qint64 day = 24 * 3600;
    // Each pair of rows brackets a freshness span: halfway through it is still fresh, and past it
    // the tile is asked for again. The no-expiry rows bracket the seven-day default.
    QTest::newRow("max-age 60, 30 s later") << std::optional<qint64>(60) << std::optional<qint64>() << 30LL << false;
    QTest::newRow("max-age 60, 2 min later") << std::optional<qint64>(60) << std::optional<qint64>() << 120LL << true;
    QTest::newRow("Expires in 1 h, 30 min later")
        << std::optional<qint64>() << std::optional<qint64>(3600) << 1800LL << false;
    QTest::newRow("Expires in 1 h, 2 h later")
        << std::optional<qint64>() << std::optional<qint64>(3600) << 7200LL << true;
    QTest::newRow("no expiry, 6 days later") << std::optional<qint64>() << std::optional<qint64>() << 6 * day << false;
    QTest::newRow("no expiry, 8 days later") << std::optional<qint64>() << std::optional<qint64>() << 8 * day << true;
}

void TileLoaderTest::expiryIsHonoured()
{
    QFETCH(std::optional<qint64>, maxAge);
    QFETCH(std::optional<qint64>, expiresIn);
    QFETCH(qint64, later);
    QFETCH(bool, asksAgain);
    // Both headers are set before the first load, so the stored expiry comes from them.
    _server->setMaxAge(maxAge);
    _server->setExpires(expiresIn ? std::optional<QDateTime>(Clock::now().addSecs(*expiresIn)) : std::nullopt);
    const QList<TileId> tiles = TileCoverage::tiles(_view);
    {
        auto loader = newLoader();
        load(*loader, tiles);
    }
    _server->resetCounts();
    // advanceForTesting takes milliseconds, hence the factor of 1000.
    Clock::advanceForTesting(later * 1000);
    // A real server's Expires moves on with its clock.
    if (expiresIn)
        _server->setExpires(Clock::now().addSecs(*expiresIn));
    {
        auto loader = newLoader();
        load(*loader, tiles);
        // A stale tile is shown from disk while it is asked for again.
        for (const TileId tile : tiles)
            QVERIFY(loader->image(tile));
    }
    // When the tiles are stale, every tile is asked for once more; when they are fresh, none is.
    QCOMPARE(_server->requestCount(), asksAgain ? tiles.size() : 0);
    // Asked again with the validator; the server's 304 costs no body.
    QCOMPARE(_server->notModifiedCount(), asksAgain ? tiles.size() : 0);
    if (!asksAgain)
        return;
    // The 304 made the kept tiles fresh again.
    _server->resetCounts();
    auto third = newLoader();
    load(*third, tiles);
    // The refreshed expiry lies beyond the advanced clock, so nothing is asked for.
    QCOMPARE(_server->requestCount(), 0);
}

void TileLoaderTest::failuresAreMarkedWithoutARequestStorm_data()
{
    // Each mode makes the fake server fail in its own way. With Never there is no answer at all,
    // so the loader's timeout ends the request.
    QTest::addColumn<FakeTileServer::Mode>("mode");
    QTest::newRow("404") << FakeTileServer::Mode::NotFound;
    QTest::newRow("500") << FakeTileServer::Mode::ServerError;
    QTest::newRow("garbage bytes") << FakeTileServer::Mode::Garbage;
    QTest::newRow("time-out") << FakeTileServer::Mode::Never;
}

void TileLoaderTest::failuresAreMarkedWithoutARequestStorm()
{
    QFETCH(FakeTileServer::Mode, mode);
    _server->setMode(mode);
    // A 300 ms timeout keeps the time-out row short.
    auto loader = newLoader(300ms);
    QSignalSpy failed(loader.get(), &TileLoader::tileFailed);
    const QList<TileId> tiles = TileCoverage::tiles(_view);
    load(*loader, tiles);
    // One tileFailed signal per tile, and a failed tile has no image.
    QCOMPARE(failed.size(), tiles.size());
    for (const TileId tile : tiles) {
        QVERIFY(loader->hasFailed(tile));
        QVERIFY(!loader->image(tile));
    }
    // Each tile was tried once, with no immediate retry.
    QCOMPARE(_server->requestCount(), tiles.size());

    // Repaints and small pans ask for the same tiles again and again.
    for (int i = 0; i < 10; ++i)
        load(*loader, tiles);
    // During the pause, failed tiles are not asked for again, however often they are requested.
    QCOMPARE(_server->requestCount(), tiles.size());

    // After the pause each is tried once more; a second failure doubles the pause.
    _server->setMode(FakeTileServer::Mode::Tiles);
    // Moving the clock 31 s ahead is enough for the first pause to pass, and the server now serves
    // real tiles.
    Clock::advanceForTesting(31 * 1000);
    load(*loader, tiles);
    // One more request per tile; the success then clears each failed mark.
    QCOMPARE(_server->requestCount(), 2 * tiles.size());
    for (const TileId tile : tiles) {
        QVERIFY(!loader->hasFailed(tile));
        QVERIFY(loader->image(tile));
    }
}

QTEST_MAIN(TileLoaderTest)
#include "TileLoaderTest.moc"
