/*
 * Shows a modal welcome dialog with one button and keeps a first-launch flag in the shared
 * settings store. The static isFirstTime reads the flag and setNotFirstTime clears it. The
 * button's handler awaits that write before it accepts the dialog.
 */
#include "pages/FirstTimeDialog.h"

#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FirstTimeDialog::FirstTimeDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Welcome to Orbiqa"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welcome to Orbiqa"), this));
    auto* button = new QPushButton(QStringLiteral("✅ Got It! Let's go Orbiqa"), this);
    layout->addWidget(button);
    // Each click starts gotIt's coroutine; the dialog closes only after that coroutine has stored
    // the flag.
    connect(button, &QPushButton::clicked, this, [this] { gotIt(); });
}

QCoro::Task<bool> FirstTimeDialog::isFirstTime()
{
    auto& store = SettingsStore::instance();
    const bool opened = co_await store.open();
    // A store that cannot be opened counts as a first launch, so the welcome still shows.
    if (!opened)
        co_return true;
    co_return store.getBool(SettingsKeys::firstTimeLaunch).value_or(true);
}

QCoro::Task<bool> FirstTimeDialog::setNotFirstTime()
{
    co_return co_await SettingsStore::instance().setBool(SettingsKeys::firstTimeLaunch, false);
}

QCoro::Task<> FirstTimeDialog::gotIt()
{
    // The guard detects the dialog being destroyed while the write is awaited, so accept is never
    // called on a deleted object.
    QPointer<FirstTimeDialog> self(this);
    co_await setNotFirstTime();
    if (self)
        accept();
}
