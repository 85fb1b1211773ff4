/*
 * Checks this project's SGP4 propagation against the Python sgp4 package, which runs as a child
 * process on the same two TLE lines. The data function supplies four element sets. The test
 * function runs the embedded script, parses its 41 output rows and propagates the same elements
 * with Sgp4Propagator to each row's minute offset. Each row must report a zero error code.
 * Position and velocity must each differ from the script's values by less than 1e-6, which the
 * failure text shows as mm and mm/s.
 */
#include "orbit/Sgp4Propagator.h"
#include "orbit/TleReader.h"

#include <QProcess>
#include <QTest>

// An independent implementation as the judge: Debian's python3-sgp4 (run by
// /usr/bin/python3) on current-looking element sets over ten days. The
// verification cases are old; this checks the same model on today's epochs.
class Sgp4OracleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithIndependentImplementation_data();
    void agreesWithIndependentImplementation();
};

namespace {

// Prints "minutes error x y z vx vy vz" every six hours for ten days.
const char* oracleScript = R"(
import sys
from sgp4.api import Satrec, WGS72
sat = Satrec.twoline2rv(sys.argv[1], sys.argv[2], WGS72)
for k in range(0, 41):
    t = k * 360.0
    e, r, v = sat.sgp4_tsince(t)
    print(t, e, *r, *v)
)";

} // namespace

void Sgp4OracleTest::agreesWithIndependentImplementation_data()
{
    // Each row's two lines go unchanged both to the script and to TleReader::read, so a new row
    // needs lines the reader accepts, including a correct checksum digit.
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::newRow("low orbit with drag") << QStringLiteral(
        "1 25544U 98067A   26340.50000000  .00020000  00000-0  35000-3 0  9993")
                                         << QStringLiteral(
                                                "2 25544  51.6400 120.0000 0004000  80.0000 280.0000 15.50000000 80002");
    QTest::newRow("polar, 1450 km")
        << QStringLiteral("1 07530U 74089B   26339.75000000 -.00000030  00000-0  30000-3 0  9998")
        << QStringLiteral("2 07530 101.9900 330.0000 0012000 150.0000 210.0000 12.53600000100003");
    QTest::newRow("Molniya, half-day resonance")
        << QStringLiteral("1 40296U 14072A   26338.90000000  .00000100  00000-0  10000-3 0  9991")
        << QStringLiteral("2 40296  63.4000  40.0000 7000000 270.0000  30.0000  2.00600000  9006");
    QTest::newRow("geostationary, one-day resonance, low inclination")
        << QStringLiteral("1 41866U 16071A   26341.10000000 -.00000250  00000-0  00000-0 0  9995")
        << QStringLiteral("2 41866   0.0150  95.0000 0001200 250.0000 150.0000  1.00271000 36003");
}

void Sgp4OracleTest::agreesWithIndependentImplementation()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    // The script goes in as a -c argument and the TLE lines follow it, so inside the script they
    // are sys.argv[1] and sys.argv[2].
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(oracleScript), line1, line2});
    // Allows up to 60 s. This also fails if python3 is missing and the process never starts.
    QVERIFY(python.waitForFinished(60000));
    // On a non-zero exit, the script's stderr (for example, an import error when the sgp4 package
    // is missing) becomes the failure message.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());

    const Sgp4Propagator propagator(TleReader::read(line1, line2));
    // trimmed drops the final newline so the split yields no empty last element. The range(0, 41)
    // loop gives 41 rows, at k*360 minutes from 0 to 14400, which is ten days.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 41);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        const double minutes = f[0].toDouble();
        // Field 1 is the script's error code for that step, and zero means it propagated normally.
        QCOMPARE(f[1].toInt(), 0);
        const auto result = propagator.propagate(minutes);
        QVERIFY(result.ok());
        const Vector3 r{f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
        const Vector3 v{f[5].toDouble(), f[6].toDouble(), f[7].toDouble()};
        // The norm of the difference vector is compared rather than each component. The message
        // scales it by 1e6 to show millimetres, which assumes kilometre units.
        const double dr = (result.state.position - r).norm();
        const double dv = (result.state.velocity - v).norm();
        QVERIFY2(dr < 1e-6 && dv < 1e-6,
                 qPrintable(QStringLiteral("at %1 min: %2 mm, %3 mm/s").arg(minutes).arg(dr * 1e6).arg(dv * 1e6)));
    }
}

QTEST_GUILESS_MAIN(Sgp4OracleTest)
#include "Sgp4OracleTest.moc"
