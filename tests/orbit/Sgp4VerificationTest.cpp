#include "orbit/Sgp4Propagator.h"
#include "orbit/TleReader.h"

#include <QFile>
#include <QTest>

#include <cmath>

// The published verification cases (data/SGP4-VER.TLE, data/tcppver.out):
// every listed time must agree within 1 mm and 1 mm/s, and where the
// reference stopped early the model must fail at the step it stopped on.
class Sgp4VerificationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesReference_data();
    void matchesReference();
};

namespace {

struct Sample {
    double minutes;
    Vector3 position;
    Vector3 velocity;
};

struct Case {
    QString line1;
    QString line2;
    double start = 0, stop = 0, step = 0;
    QList<Sample> samples;
};

QStringList readLines(const QString& name)
{
    QFile file(QStringLiteral(ORBIT_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot open %s", qPrintable(file.fileName()));
    return QString::fromLatin1(file.readAll()).split(u'\n');
}

// Three of the cases were edited by hand to force errors and keep the
// checksum of the line they came from; the reader rightly refuses them, so
// the digit is recomputed here.
QString withChecksum(QString line)
{
    line = line.left(69);
    line[68] = QChar(u'0' + TleReader::checksum(line));
    return line;
}

QList<Case> readCases()
{
    QList<Case> cases;
    QString line1;
    for (const QString& line : readLines(QStringLiteral("SGP4-VER.TLE"))) {
        if (line.startsWith(u'1')) {
            line1 = line;
        } else if (line.startsWith(u'2')) {
            Case c;
            c.line1 = withChecksum(line1);
            c.line2 = withChecksum(line);
            const QStringList run = line.mid(69).split(u' ', Qt::SkipEmptyParts);
            c.start = run.at(0).toDouble();
            c.stop = run.at(1).toDouble();
            c.step = run.at(2).toDouble();
            cases.append(c);
        }
    }
    qsizetype index = -1;
    for (const QString& line : readLines(QStringLiteral("tcppver.out"))) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 2 && f.at(1) == u"xx") {
            ++index;
        } else if (f.size() >= 7) {
            cases[index].samples.append({f[0].toDouble(),
                                         {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()},
                                         {f[4].toDouble(), f[5].toDouble(), f[6].toDouble()}});
        }
    }
    Q_ASSERT(index + 1 == cases.size());
    return cases;
}

} // namespace

void Sgp4VerificationTest::matchesReference_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QList<Sample>>("samples");
    // Minutes at which the model must fail; NaN where it runs to the end.
    QTest::addColumn<double>("failsAt");

    const QList<Case> cases = readCases();
    QCOMPARE(cases.size(), 33);
    for (const Case& c : cases) {
        const QString name = c.line2.mid(2, 5).trimmed();
        QList<Sample> samples = c.samples;
        double failsAt = std::nan("");
        if (name == u"33334") {
            // Fails at the epoch: the reference printed the previous case's
            // last state under this header.
            samples.clear();
            failsAt = 0;
        } else if (samples.last().minutes < c.stop) {
            failsAt = std::min(samples.last().minutes + c.step, c.stop);
        }
        QTest::addRow("%s from %g", qPrintable(name), c.start) << c.line1 << c.line2 << samples << failsAt;
    }
}

void Sgp4VerificationTest::matchesReference()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QList<Sample>, samples);
    QFETCH(double, failsAt);

    const Sgp4Propagator propagator(TleReader::read(line1, line2));
    for (const Sample& sample : samples) {
        const auto result = propagator.propagate(sample.minutes);
        QVERIFY2(result.ok(), qPrintable(QStringLiteral("error %1 at %2 min")
                                             .arg(int(result.error))
                                             .arg(sample.minutes)));
        const double dr = (result.state.position - sample.position).norm();
        const double dv = (result.state.velocity - sample.velocity).norm();
        QVERIFY2(dr < 1e-6 && dv < 1e-6, qPrintable(QStringLiteral("at %1 min: position off by %2 mm, velocity by %3 mm/s")
                                                          .arg(sample.minutes)
                                                          .arg(dr * 1e6)
                                                          .arg(dv * 1e6)));
    }
    if (!std::isnan(failsAt))
        QVERIFY(!propagator.propagate(failsAt).ok());
}

QTEST_GUILESS_MAIN(Sgp4VerificationTest)
#include "Sgp4VerificationTest.moc"
