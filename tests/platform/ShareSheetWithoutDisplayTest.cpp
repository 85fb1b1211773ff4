#include "platform/ui/DesktopShareSheet.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// A process without a graphical session: the desktop sheet cannot show its
// dialog, and says so instead of failing silently or claiming success.
class ShareSheetWithoutDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersUnavailable()
    {
        DesktopShareSheet sheet;
        const ShareResult result = QCoro::waitFor(sheet.share({u"/nonexistent/passes.csv"_s}, u"text"_s, u"subject"_s));
        QCOMPARE(result, ShareResult::Unavailable);
    }
};

QTEST_GUILESS_MAIN(ShareSheetWithoutDisplayTest)
#include "ShareSheetWithoutDisplayTest.moc"
