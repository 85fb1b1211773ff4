#include "kit/RoundedWindowShape.h"

#include <QWidget>
#include <QtTest>

class RoundedWindowShapeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a compositor the window's transparent corners would show black:
    // the mask keeps only the rounded panel (inside the shadow margins). With
    // one the window keeps its translucent corners and gets no mask.
    void masksOnlyWithoutCompositor_data()
    {
        QTest::addColumn<bool>("composited");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QList<QPoint>>("inside");
        QTest::addColumn<QList<QPoint>>("outside");
        const QList<QPoint> none;
        QTest::newRow("compositor") << true << 0 << none << none;
        QTest::newRow("no compositor") << false << 0 << QList<QPoint>{{200, 100}, {200, 0}, {0, 100}, {12, 2}}
                                       << QList<QPoint>{{0, 0}, {1, 1}, {399, 0}, {0, 199}, {399, 199}};
        QTest::newRow("no compositor, shadow margin")
            << false << 26 << QList<QPoint>{{200, 100}, {200, 26}, {26, 100}}
            << QList<QPoint>{{0, 0}, {200, 10}, {10, 100}, {26, 26}, {373, 173}};
    }

    void masksOnlyWithoutCompositor()
    {
        QFETCH(bool, composited);
        QFETCH(int, margin);
        QFETCH(QList<QPoint>, inside);
        QFETCH(QList<QPoint>, outside);
        QWidget window;
        window.resize(400, 200);
        RoundedWindowShape::apply(&window, 12, QMargins(margin, margin, margin, margin), composited);
        QCOMPARE(window.mask().isEmpty(), composited);
        for (const QPoint& point : inside)
            QVERIFY2(window.mask().contains(point),
                     qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
        for (const QPoint& point : outside)
            QVERIFY2(!window.mask().contains(point),
                     qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
    }

    // Dialogs grow with their content after they are built: the shape follows.
    void shapeFollowsTheWindowSize()
    {
        QWidget window;
        window.resize(300, 150);
        RoundedWindowShape::apply(&window, 12, {}, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(500, 320);
        QCOMPARE(window.mask().boundingRect(), QRect(0, 0, 500, 320));
        QVERIFY(window.mask().contains(QPoint(250, 319)));
        QVERIFY(!window.mask().contains(QPoint(499, 319)));
    }

    // Only X11 can lack a compositor; elsewhere (here the offscreen platform,
    // and Wayland) translucent windows always composite.
    void otherPlatformsComposite()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("on X11 the answer depends on the running compositing manager");
        QVERIFY(RoundedWindowShape::windowSystemComposites());
    }
};

QTEST_MAIN(RoundedWindowShapeTest)
#include "RoundedWindowShapeTest.moc"
