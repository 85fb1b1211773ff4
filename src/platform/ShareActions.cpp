/*
 * Carries out the share sheet's actions on local files: copying them into a folder under names not
 * yet taken, opening them through the link launcher, composing a mail through the xdg-email
 * helper, and putting links and text on the clipboard. Each action except copy answers an empty
 * string on success, else an operator message. saveTo and open stop at the first file that fails,
 * so files before it stay copied or opened. sendByEmail is a coroutine that starts the helper and
 * waits a bounded time for it.
 */
#include "platform/ShareActions.h"

#include "platform/UniqueFileName.h"
#include "platform/UrlLauncher.h"

#include <QClipboard>
#include <QCoroProcess>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// xdg-email returns once the mail program has the message, unless it hands
// over to a program it has to start and wait for; after this long the
// composer is taken to be open.
constexpr auto mailHandOverTime = 10s;

}  // namespace

QString ShareActions::saveTo(const QStringList& files, const QString& folder)
{
    for (const QString& file : files) {
        // A numbered name such as "pass (1).png" is picked when the plain one is taken, since
        // QFile::copy does not overwrite an existing target and would fail instead.
        const QString target = UniqueFileName::in(folder, QFileInfo(file).fileName());
        if (!QFile::copy(file, target))
            return u"Could not save %1 to %2"_s.arg(QFileInfo(file).fileName(), folder);
    }
    return {};
}

QString ShareActions::open(const QStringList& files)
{
    for (const QString& file : files) {
        if (!UrlLauncher::open(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())))
            return u"Could not open %1"_s.arg(QFileInfo(file).fileName());
    }
    return {};
}

QString ShareActions::mailProgram()
{
    return QStandardPaths::findExecutable(u"xdg-email"_s);
}

QCoro::Task<QString> ShareActions::sendByEmail(const QStringList& files, const QString& text, const QString& subject)
{
    const QString program = mailProgram();
    if (program.isEmpty())
        co_return u"No e-mail helper (xdg-email) is installed"_s;

    QStringList arguments{u"--utf8"_s};
    if (!subject.isEmpty())
        arguments << u"--subject"_s << subject;
    if (!text.isEmpty())
        arguments << u"--body"_s << text;
    for (const QString& file : files)
        arguments << u"--attach"_s << QFileInfo(file).absoluteFilePath();

    auto process = std::make_unique<QProcess>();
    // The helper's output goes to this process's own stdout and stderr rather than into buffers
    // that nothing reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!co_await qCoro(*process).start(program, arguments))
        co_return u"Could not start the e-mail helper"_s;

    // A false answer here means the helper is still running after mailHandOverTime, not that it
    // failed, so the share counts as done.
    if (!co_await qCoro(*process).waitForFinished(mailHandOverTime)) {
        // Still handing over: let it finish on its own rather than kill the
        // mail program it may be waiting for.
        QProcess* running = process.release();
        // Released from the unique_ptr so leaving the coroutine does not destroy a running
        // QProcess; the process deletes itself once it finishes.
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        co_return QString();
    }
    // A crash or any non-zero exit counts as failure, and the exit code goes into the message.
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return u"No e-mail program could take the message (xdg-email exit code %1)"_s.arg(process->exitCode());
    co_return QString();
}

void ShareActions::copy(const QStringList& files, const QString& text)
{
    QList<QUrl> urls;
    QStringList paths;
    for (const QString& file : files) {
        paths << QFileInfo(file).absoluteFilePath();
        urls << QUrl::fromLocalFile(paths.last());
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    // With no text, the paths stand in one per line, so two files give "/a/x.png" and "/a/y.png"
    // on separate lines; the clipboard takes ownership of data.
    data->setText(text.isEmpty() ? paths.join(u'\n') : text);
    QGuiApplication::clipboard()->setMimeData(data);
}
