/*
 * Drives every ExportFailure cause through one data table, checking the error's own text and the
 * words each export screen shows for it. ExportFailure's text() is built from the cause and the
 * file name. The passListCsv, passListPicture and reminderPicture messages take the cause alone.
 * qsoStatisticsPicture takes the whole failure and puts a fixed prefix before its text. Each row
 * gives one expected string per message family.
 */
#include "platform/ExportFailure.h"
#include "platform/ExportFailureMessages.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Cause = ExportFailure::Cause;

// Every cause against every family of messages: the words come from the
// cause alone, whatever the file's name holds.
class ExportFailureMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesByCause_data();
    void messagesByCause();
};

void ExportFailureMessagesTest::messagesByCause_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("passListCsv");
    QTest::addColumn<QString>("passListPicture");
    QTest::addColumn<QString>("reminderPicture");

    // Several causes share a wording. For example, passListPicture gives the share wording for
    // every cause except NoLayout and NoImage, and the CSV message is csvFile for both
    // NoTemporaryFolder and NotWritten.
    const QString generate = u"Unable to generate image. Please try again"_s;
    const QString create = u"Failed to create image. Please try again"_s;
    const QString permission = u"Storage permission denied. Please enable storage access in Settings"_s;
    const QString space = u"Not enough storage space. Please free up some space and try again"_s;
    const QString csvFile = u"Unable to create export file. Please check storage permissions"_s;
    const QString imageFile = u"Unable to save image file. Please check storage permissions"_s;
    const QString csvOther = u"Export failed. Please try again"_s;
    const QString share = u"Failed to share image"_s;

    // Causes with no file name expect a fixed lowercase text rather than a sentence naming a file.
    QTest::newRow("no layout") << Cause::NoLayout << QString() << u"render_context"_s << csvOther << generate
                               << generate;
    QTest::newRow("no image") << Cause::NoImage << QString() << u"image_conversion"_s << csvOther << create << create;
    // A missing temporary folder splits the two picture messages: the pass list picture reports a
    // failed share, while the reminder picture reports that the file could not be saved.
    QTest::newRow("no folder") << Cause::NoTemporaryFolder << QString() << u"no temporary folder (file_creation)"_s
                               << csvFile << share << imageFile;
    // The names are full of other causes' words; only the cause speaks.
    QTest::newRow("permission") << Cause::PermissionDenied << u"space_file_creation.csv"_s
                                << u"permission denied writing space_file_creation.csv"_s << permission << share
                                << permission;
    QTest::newRow("space") << Cause::NoSpace << u"permission.png"_s << u"not enough storage space for permission.png"_s
                           << space << share << space;
    QTest::newRow("not written") << Cause::NotWritten << u"permission_space.csv"_s
                                 << u"could not write permission_space.csv (file_creation)"_s << csvFile << share
                                 << imageFile;
}

void ExportFailureMessagesTest::messagesByCause()
{
    QFETCH(Cause, cause);
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    QFETCH(QString, passListCsv);
    QFETCH(QString, passListPicture);
    QFETCH(QString, reminderPicture);
    // For causes that involve a file, the expected text names it. So the same cause with another
    // file name gives another text.
    QCOMPARE(ExportFailure(cause, fileName).text(), text);
    QCOMPARE(ExportFailureMessages::passListCsv(cause), passListCsv);
    QCOMPARE(ExportFailureMessages::passListPicture(cause), passListPicture);
    QCOMPARE(ExportFailureMessages::reminderPicture(cause), reminderPicture);
    // For example, the permission row expects "Export failed: permission denied writing
    // space_file_creation.csv".
    QCOMPARE(ExportFailureMessages::qsoStatisticsPicture(ExportFailure(cause, fileName)), u"Export failed: "_s + text);
}

QTEST_GUILESS_MAIN(ExportFailureMessagesTest)
#include "ExportFailureMessagesTest.moc"
