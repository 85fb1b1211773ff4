/*
 * Starts the built application as a child process, asks it for its version or help or gives it an
 * unknown option, and checks the exit code and the text on standard output or error. It also
 * checks that the temporary home it was given stays empty. run() builds an environment confined to
 * that home, waits up to a minute and packs the outcome into a Run. answersAndEnds is fed rows by
 * answersAndEnds_data, and unknownOptionIsRefused covers the refusal path.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real binary asked what it is: it answers and ends, before any window,
// settings store or single-instance socket exists, so nothing appears in an
// empty home.
class CommandLineTest : public QObject
{
    Q_OBJECT

    struct Run {
        // Stays -1 when the child timed out, because run then returns a default Run, or when it
        // crashed; either way the comparisons with 0 or 1 fail.
        int exitCode = -1;
        QString out;
        QString err;
    };

    static Run run(const QString& home, const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        // Every place the program could write to lies inside that home.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(variable));
        // The runtime directory points inside home but is not created, so if the program made it
        // the empty-home check would see it.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        // The offscreen platform lets the binary start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORBIQA_BINARY), arguments);
        // On timeout the child is killed and reaped before the default Run is returned.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
    }

private Q_SLOTS:
    void answersAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        // The version macro is pasted into the literal at compile time, so the expected text is
        // the whole output line with its newline.
        const QString version = QStringLiteral("Orbiqa " ORBIQA_VERSION "\n");
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{version};
        QTest::newRow("-v") << QStringList{"-v"} << QStringList{version};
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"Usage: ", "Predict amateur satellite passes", "--version", "--help"};
        QTest::newRow("-h") << QStringList{"-h"} << QStringList{"Usage: ", "--version"};
        // Qt's own -platform option with its value must be accepted beside --version rather than
        // refused as unknown.
        QTest::newRow("beside a Qt option")
            << QStringList{"-platform", "offscreen", "--version"} << QStringList{version};
    }
    void answersAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const Run result = run(home.path(), arguments);
        QCOMPARE(result.exitCode, 0);
        for (const QString& part : expected)
            QVERIFY2(result.out.contains(part), qPrintable(result.out));
        // A row with one expected piece must match the output exactly, so the version rows allow
        // no extra text, while help rows only need each fragment somewhere.
        if (expected.size() == 1)
            QCOMPARE(result.out, expected.first());
        // Hidden is included so dot-directories count as leftovers too.
        const QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u", ")));
    }

    // An option nobody knows ends the start with a message, not a window.
    void unknownOptionIsRefused()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const Run result = run(home.path(), {QStringLiteral("--frequency")});
        // A refusal exits with 1 and names the option without its dashes on standard error.
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("Unknown option 'frequency'")), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
