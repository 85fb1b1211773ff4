/*
 * Lays out its one child with no margins and, on the first paint only, queues a coroutine that
 * reports an unreadable settings file through the message bar, asks whether this is the first
 * launch, waits half a second and opens the welcome dialog. firstRunCheckDone is emitted in both
 * outcomes, but not if the wrapper is destroyed mid-check.
 */
#include "app/HomeWrapper.h"

#include "core/CountText.h"
#include "pages/ui/FirstTimeDialog.h"
#include "platform/ui/MessageBar.h"
#include "settings/SettingsStore.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

HomeWrapper::HomeWrapper(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void HomeWrapper::paintEvent(QPaintEvent*)
{
    // std::exchange returns the old flag, so only the very first paint schedules the check and
    // every later paint returns here.
    if (std::exchange(_checkScheduled, true))
        return;
    // Queued, so the check runs after the first frame is on screen.
    QTimer::singleShot(0, this, [this] { firstRunCheck(); });
}

void HomeWrapper::reportUnreadableSettings()
{
    const SettingsStore& store = SettingsStore::instance();
    // An empty set-aside path means the settings were read without trouble.
    if (store.setAsidePath().isEmpty())
        return;
    QString text;
    // When the set-aside path is the live file path, the file was left where it was and nothing
    // can be saved; otherwise a copy was kept and the readable part is in use.
    if (store.setAsidePath() == store.filePath()) {
        text = QStringLiteral("Your settings file could not be read and is kept unchanged at ") + store.setAsidePath() +
               QStringLiteral(". Settings cannot be saved until it is moved or repaired.");
    } else {
        const int skipped = store.skippedEntries();
        QString end = QStringLiteral(".");
        // The count of left-out entries is appended only when it is above zero.
        if (skipped > 0)
            end = QStringLiteral(" (") +
                  CountText::of(skipped, QStringLiteral("unreadable entry"), QStringLiteral("unreadable entries")) +
                  u' ' + CountText::noun(skipped, QStringLiteral("was"), QStringLiteral("were")) +
                  QStringLiteral(" left out).");
        text = QStringLiteral("Your settings could not be read. The old file was kept as ") + store.setAsidePath() +
               QStringLiteral("; what could be read is in use and saved") + end;
    }
    MessageBar::showMessage(window(), text, kUnreadableSettingsSeconds);
}

QCoro::Task<> HomeWrapper::firstRunCheck()
{
    // The widget can be destroyed while the coroutine is suspended, so the QPointer is checked
    // after each co_await before this is used again.
    QPointer<HomeWrapper> self(this);
    reportUnreadableSettings();
    const bool first = co_await FirstTimeDialog::isFirstTime();
    if (!self)
        co_return;
    if (!first) {
        Q_EMIT firstRunCheckDone(false);
        co_return;
    }
    co_await QCoro::sleepFor(500ms);
    if (!self)
        co_return;
    // The dialog is owned by the window and deletes itself on close; open() returns at once, so
    // the signal below fires while the dialog is still showing.
    auto* dialog = new FirstTimeDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    Q_EMIT firstRunCheckDone(true);
}
