/*
 * Drives DesktopShareSheet through its ShareDialog by clicking its buttons or pressing Escape; the
 * continuation set up in startShare stores the outcome in _result. init writes two files under a
 * temporary KnownFolders root, routes UrlLauncher opens into _opened through a hook, and saves
 * PATH. cleanup rejects any dialog still open, waits for a result, and restores PATH, the hook and
 * the root. The e-mail tests put a fake helper script first on PATH that records its arguments, so
 * the tests can check how arguments are passed, how failure is handled and how the sheet waits
 * while the helper runs. The last test checks that a FixedShareSheet takes over
 * ShareSheet::instance() for as long as it exists.
 */
#include "FixedShareSheet.h"

#include "platform/ui/DesktopShareSheet.h"
#include "platform/KnownFolders.h"
#include "platform/ui/ShareDialog.h"
#include "platform/UrlLauncher.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// True only when the file opens and every byte is written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty array when the file cannot be opened, so a missing copy fails the comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stands in for xdg-email: records its arguments, NUL-separated, takes the
// time and exits with the code the test asks for.
const QByteArray fakeMailHelper = "#!/bin/sh\n"
                                  "printf '%s\\0' \"$@\" > \"$ORBIQA_FAKE_MAIL_ARGS\"\n"
                                  "sleep \"$ORBIQA_FAKE_MAIL_SECONDS\"\n"
                                  "exit \"$ORBIQA_FAKE_MAIL_EXIT\"\n";

}  // namespace

class ShareSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void copyPutsFilesAndTextOnClipboard();
    void copyWithoutTextGivesPaths();
    void closingDismisses();
    void openHandsEachFileToDesktop();
    void failedOpenKeepsDialog();
    void saveToCopiesWithoutReplacing();
    void cancelledSaveKeepsDialog();
    void sendByEmailPassesArgumentsVerbatim();
    void failedEmailKeepsDialog();
    void closingWhileSendingWaits();
    void noMailHelperDisablesEmail();
    void testSheetIsSelectedProcessWide();

private:
    // Starts a share on the desktop sheet and answers its dialog; the result
    // arrives in _result once the dialog closes.
    ShareDialog* startShare(const QString& text, const QString& subject);
    // Returns the first push button whose text matches exactly, including the ellipsis character
    // in "Save to…", or nullptr.
    QPushButton* button(ShareDialog* dialog, const QString& text);
    // Puts the fake helper in a bin folder under the temporary root and sets the variables the
    // script reads; seconds is how long it runs before exiting with exitCode.
    void installMailHelper(int exitCode, int seconds = 0);

    // Replaced in each init, so every test function gets its own files and folders.
    std::unique_ptr<QTemporaryDir> _dir;
    // Always two files, a CSV then a JSON, in this order; the clipboard, open and mail checks
    // expect that order.
    QStringList _files;
    // One sheet serves every test function, so each test must end its share before the next one
    // starts.
    DesktopShareSheet _sheet;
    // Empty until the share's continuation runs; the tests compare it after waiting, because the
    // result arrives only once the dialog closes.
    std::optional<ShareResult> _result;
    // The URLs the open hook received, in call order.
    QList<QUrl> _opened;
    // The value the open hook returns, which lets a test make every open fail.
    bool _openSucceeds = true;
    // PATH as it was at init; the mail tests change PATH, and cleanup puts this value back.
    QByteArray _savedPath;
};

void ShareSheetTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    KnownFolders::setRootForTesting(_dir->path());
    _files = {_dir->filePath(u"passes.csv"_s), _dir->filePath(u"passes.json"_s)};
    QVERIFY(writeFile(_files[0], "Pass_No,Sat\n1,ISS\n"));
    QVERIFY(writeFile(_files[1], "[]"));
    // Each test starts with no result, so a result left over from an earlier test cannot satisfy
    // its checks.
    _result.reset();
    _opened.clear();
    _openSucceeds = true;
    // The hook records each URL and returns _openSucceeds, so no desktop application is launched.
    UrlLauncher::setOpenHookForTesting([this](const QUrl& url) {
        _opened << url;
        return _openSucceeds;
    });
    _savedPath = qgetenv("PATH");
}

void ShareSheetTest::cleanup()
{
    // Rejecting a dialog that is still open ends its share as Dismissed; QTRY_VERIFY then waits
    // for that result, so no share is left running for the next test.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ShareDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    QTRY_VERIFY(_result.has_value());
    qputenv("PATH", _savedPath);
    // An empty function removes the hook, so later code does not reach into this test object.
    UrlLauncher::setOpenHookForTesting({});
    KnownFolders::setRootForTesting(QString());
}

ShareDialog* ShareSheetTest::startShare(const QString& text, const QString& subject)
{
    // The dialog is looked up as soon as share() returns, so this relies on the sheet having shown
    // it by then; nullptr means no visible ShareDialog was found.
    _sheet.share(_files, text, subject).then([this](ShareResult r) { _result = r; });
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ShareDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QPushButton* ShareSheetTest::button(ShareDialog* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void ShareSheetTest::installMailHelper(int exitCode, int seconds)
{
    const QString bin = _dir->filePath(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QString helper = bin + u"/xdg-email"_s;
    QVERIFY(writeFile(helper, fakeMailHelper));
    QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The bin folder comes first on PATH, so the fake helper is found before any real one; ':' is
    // the separator.
    qputenv("PATH", QFile::encodeName(bin) + ':' + _savedPath);
    // The script writes its arguments to this file, and the tests read them back from it.
    qputenv("ORBIQA_FAKE_MAIL_ARGS", QFile::encodeName(_dir->filePath(u"mail-args"_s)));
    qputenv("ORBIQA_FAKE_MAIL_EXIT", QByteArray::number(exitCode));
    qputenv("ORBIQA_FAKE_MAIL_SECONDS", QByteArray::number(seconds));
}

void ShareSheetTest::copyPutsFilesAndTextOnClipboard()
{
    ShareDialog* dialog = startShare(u"ISS passes\nLocation: JN58"_s, u"Passes"_s);
    QVERIFY(dialog);
    // Saves a screenshot of the dialog into the test output directory.
    dialog->grab().save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/share-dialog.png"));

    QTest::mouseClick(button(dialog, u"Copy"_s), Qt::LeftButton);

    // QTRY_COMPARE keeps the event loop running until the result arrives.
    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Both files go on the clipboard as file URLs, in order, and the text goes beside them as
    // plain text.
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(_files[0]), QUrl::fromLocalFile(_files[1])}));
    QCOMPARE(data->text(), u"ISS passes\nLocation: JN58"_s);
}

void ShareSheetTest::copyWithoutTextGivesPaths()
{
    ShareDialog* dialog = startShare(QString(), QString());
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Copy"_s), Qt::LeftButton);

    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
    // With no text given, the clipboard text is the file paths, one per line.
    QCOMPARE(QGuiApplication::clipboard()->text(), _files.join(u'\n'));
}

void ShareSheetTest::closingDismisses()
{
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::keyClick(dialog, Qt::Key_Escape);

    QTRY_COMPARE(_result, std::optional(ShareResult::Dismissed));
    // Escape dismisses the share without opening anything.
    QVERIFY(_opened.isEmpty());
}

void ShareSheetTest::openHandsEachFileToDesktop()
{
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Open"_s), Qt::LeftButton);

    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
    // One open per file, in the order of _files.
    QCOMPARE(_opened, (QList<QUrl>{QUrl::fromLocalFile(_files[0]), QUrl::fromLocalFile(_files[1])}));
}

void ShareSheetTest::failedOpenKeepsDialog()
{
    _openSucceeds = false;
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Open"_s), Qt::LeftButton);
    // Waiting 50 ms gives a wrong result time to arrive before the test checks that none did.
    QTest::qWait(50);

    QVERIFY(!_result.has_value());
    QVERIFY(dialog->isVisible());
    bool errorShown = false;
    // The error must sit in a visible label that names the file whose open failed.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        errorShown |= label->isVisible() && label->text().contains(u"passes.csv"_s);
    QVERIFY(errorShown);

    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_COMPARE(_result, std::optional(ShareResult::Dismissed));
}

void ShareSheetTest::saveToCopiesWithoutReplacing()
{
    // The chosen folder already holds a passes.csv with other content, which the copy must not
    // overwrite.
    const QString target = _dir->filePath(u"chosen"_s);
    QVERIFY(QDir().mkpath(target));
    QVERIFY(writeFile(target + u"/passes.csv"_s, "the operator's own file"));
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Save to…"_s), Qt::LeftButton);
    QFileDialog* picker = nullptr;
    QTRY_VERIFY((picker = dialog->findChild<QFileDialog*>()) && picker->isVisible());
    // The picker starts in the Downloads folder under the test root.
    QCOMPARE(QDir(picker->directory()).absolutePath(), KnownFolders::downloads());
    picker->setDirectory(target);
    static_cast<QDialog*>(picker)->accept();  // as the picker's own button does

    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
    QCOMPARE(readAll(target + u"/passes.csv"_s), QByteArray("the operator's own file"));
    // The clashing CSV is copied as "passes (1).csv", and the JSON, which has no clash, keeps its
    // name.
    QCOMPARE(readAll(target + u"/passes (1).csv"_s), readAll(_files[0]));
    QCOMPARE(readAll(target + u"/passes.json"_s), readAll(_files[1]));
}

void ShareSheetTest::cancelledSaveKeepsDialog()
{
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Save to…"_s), Qt::LeftButton);
    QFileDialog* picker = nullptr;
    QTRY_VERIFY((picker = dialog->findChild<QFileDialog*>()) && picker->isVisible());
    // Cancelling the picker only closes the picker; the share stays open with no result.
    picker->reject();
    QTest::qWait(50);

    QVERIFY(!_result.has_value());
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_COMPARE(_result, std::optional(ShareResult::Dismissed));
}

// The arguments go to the helper as they are, with no shell between that
// could expand or split them.
void ShareSheetTest::sendByEmailPassesArgumentsVerbatim()
{
    installMailHelper(0);
    // The body holds quotes, a line break, command substitution in both forms and a command
    // separator, none of which may reach a shell.
    const QString body = u"Passes for \"JN58\"\n$(touch pwned) `touch pwned` ; rm -rf x"_s;
    const QString subject = u"Pass list - 3 Passes"_s;
    ShareDialog* dialog = startShare(body, subject);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Send by e-mail"_s), Qt::LeftButton);

    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
    // The script ends every argument with NUL, so splitting leaves an empty last element, which
    // mid drops.
    const QList<QByteArray> args = readAll(_dir->filePath(u"mail-args"_s)).split('\0');
    QStringList received;
    for (const QByteArray& arg : args.mid(0, args.size() - 1))
        received << QString::fromUtf8(arg);
    // The exact argument list, in order: UTF-8 flag, subject, body, then one --attach per file.
    QCOMPARE(received, (QStringList{u"--utf8"_s, u"--subject"_s, subject, u"--body"_s, body, u"--attach"_s, _files[0],
                                    u"--attach"_s, _files[1]}));
    // No file named by the substitutions exists in the working directory or the temporary root, so
    // nothing ran the body as a command.
    QVERIFY(!QFile::exists(u"pwned"_s));
    QVERIFY(!QFile::exists(_dir->filePath(u"pwned"_s)));
}

void ShareSheetTest::failedEmailKeepsDialog()
{
    installMailHelper(3);  // xdg-email: no mail program found
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Send by e-mail"_s), Qt::LeftButton);

    // Waits until the helper has run, then until the button is enabled again after its failing
    // exit.
    QTRY_VERIFY(QFile::exists(_dir->filePath(u"mail-args"_s)));
    QTRY_VERIFY(button(dialog, u"Send by e-mail"_s)->isEnabled());
    QVERIFY(!_result.has_value());
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_COMPARE(_result, std::optional(ShareResult::Dismissed));
}

// Dismissing would have the caller delete the files the mail program is
// about to attach.
void ShareSheetTest::closingWhileSendingWaits()
{
    // The helper sleeps one second, so the Escape and close below arrive while sending is still
    // running.
    installMailHelper(0, 1);
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QTest::mouseClick(button(dialog, u"Send by e-mail"_s), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(_dir->filePath(u"mail-args"_s)));
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();

    // The result is Shared rather than Dismissed: the sheet waits for the helper instead of giving
    // up on the share.
    QTRY_COMPARE(_result, std::optional(ShareResult::Shared));
}

void ShareSheetTest::noMailHelperDisablesEmail()
{
    // PATH holds only the temporary root, where there is no mail helper; e-mail is disabled while
    // Copy stays available.
    qputenv("PATH", QFile::encodeName(_dir->path()));
    ShareDialog* dialog = startShare(u"text"_s, u"subject"_s);
    QVERIFY(dialog);

    QVERIFY(!button(dialog, u"Send by e-mail"_s)->isEnabled());
    QVERIFY(button(dialog, u"Copy"_s)->isEnabled());
}

void ShareSheetTest::testSheetIsSelectedProcessWide()
{
    // Set beforehand so that cleanup's wait succeeds without a desktop dialog.
    _result = ShareResult::Dismissed;  // no desktop dialog in this case
    {
        // While fixed exists, ShareSheet::instance() returns it; once it goes out of scope,
        // instance() is a DesktopShareSheet again.
        FixedShareSheet fixed(ShareResult::Unavailable);
        QCOMPARE(&ShareSheet::instance(), &fixed);

        std::optional<ShareResult> answer;
        ShareSheet::instance().share({_files[0]}, u"text"_s, u"subject"_s).then([&answer](ShareResult r) {
            answer = r;
        });

        // answer is checked without running the event loop, so the fixed sheet must run the
        // continuation before share() returns.
        QCOMPARE(answer, std::optional(ShareResult::Unavailable));
        QCOMPARE(fixed.requests().size(), 1);
        QCOMPARE(fixed.requests()[0].subject, u"subject"_s);
        // The request keeps each file's bytes under its path, as they were when share() was
        // called.
        QCOMPARE(fixed.requests()[0].contents.value(_files[0]), readAll(_files[0]));
    }
    QVERIFY(dynamic_cast<DesktopShareSheet*>(&ShareSheet::instance()));
}

QTEST_MAIN(ShareSheetTest)
#include "ShareSheetTest.moc"
