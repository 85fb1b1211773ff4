/*
 * Sends reminders to the freedesktop notification service over the session bus, with every call
 * asynchronous and time-limited. show() first asks the bus daemon whether the service has an owner
 * or can be activated. It then reads the server's capabilities to choose a marked-up or plain
 * body, and calls Notify. _shown maps reminder ids to server ids for replacing and closing,
 * _showing marks Notify calls under way, and _closeWhenShown keeps closes that arrive during such
 * a call until its reply. Failed deliveries go to the optional fallback.
 */
#include "notifications/DesktopNotifier.h"

#include "core/AppIdentity.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

QDBusMessage notificationsCall(const QString& method)
{
    return QDBusMessage::createMethodCall(DesktopNotifier::kService, DesktopNotifier::kPath,
                                          DesktopNotifier::kInterface, method);
}

// Error messages and empty replies both count as failures, so callers can read arguments().first()
// without an emptiness check.
bool isReply(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

// The short line in bold over the details of the long form (whose first
// line restates the short one). Texts are escaped: a server that reads
// markup would take a "<" or "&" in a name as markup.
QString markupBody(const PassAlert& alert)
{
    // The first line is dropped because it restates body; "A\nB\nC" leaves details "B\nC". A text
    // without a newline leaves empty details.
    QStringList details = alert.expandedText.split(u'\n');
    details.removeFirst();
    return QStringLiteral("<b>") + alert.body.toHtmlEscaped() + QStringLiteral("</b>\n") +
           details.join(u'\n').toHtmlEscaped();
}

}  // namespace

QCoro::Task<QDBusMessage> DesktopNotifier::_call(QDBusMessage message)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus the call ends at once as an error message, which isReply rejects.
    if (!bus.isConnected())
        co_return QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("no session bus"));
    const QDBusPendingCall pending = bus.asyncCall(message, kCallTimeoutMs);
    // Awaiting the pending call yields the reply, or an error message once kCallTimeoutMs passes.
    co_return co_await pending;
}

// A server that runs, or one the bus starts on demand (some desktops start
// their notification daemon only when the first notification comes).
QCoro::Task<bool> DesktopNotifier::_serverAvailable()
{
    QDBusMessage hasOwner =
        QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("NameHasOwner"));
    hasOwner << kService;
    const QDBusMessage owner = co_await _call(hasOwner);
    if (isReply(owner) && owner.arguments().first().toBool())
        co_return true;
    const QDBusMessage activatable = co_await _call(
        QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("ListActivatableNames")));
    // When no server runs, the service still counts if the bus lists it as one it can start.
    co_return isReply(activatable) && activatable.arguments().first().toStringList().contains(kService);
}

QCoro::Task<QStringList> DesktopNotifier::_capabilities()
{
    const QDBusMessage reply = co_await _call(notificationsCall(QStringLiteral("GetCapabilities")));
    co_return isReply(reply) ? reply.arguments().first().toStringList() : QStringList{};
}

QCoro::Task<> DesktopNotifier::show(QString reminderId, PassAlert alert, bool soundEnabled)
{
    const bool available = co_await _serverAvailable();
    if (!available) {
        _showFallback(alert);
        co_return;
    }
    const QStringList capabilities = co_await _capabilities();
    // Servers that do not list body-markup get the plain expanded text, where markupBody's tags
    // would appear literally.
    const QString body = capabilities.contains(QStringLiteral("body-markup")) ? markupBody(alert) : alert.expandedText;

    QVariantMap hints;
    if (soundEnabled)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("x-orbiqa-payload"), alert.payload);
    // The server finds the application's name, icon and per-application
    // settings through its desktop entry.
    hints.insert(QStringLiteral("desktop-entry"), AppIdentity::desktopId);

    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    // Notify takes, in order: app name, replaced id, icon, summary, body, actions, hints and
    // expiry. A replaced id of 0 asks for a new notification, while a stored id replaces that
    // reminder's earlier one. An expiry of -1 leaves the timeout to the server.
    notify << AppIdentity::name << _shown.value(reminderId, 0u) << AppIdentity::desktopId << alert.title << body
           << QStringList() << hints << -1;
    // Marked as under way so that a close() arriving during the await is recorded and not lost.
    _showing.insert(reminderId);
    const QDBusMessage reply = co_await _call(notify);
    _showing.remove(reminderId);
    // QSet::remove reports whether the id was present, which means a close came in while Notify
    // ran.
    const bool withdrawn = _closeWhenShown.remove(reminderId);
    if (!isReply(reply)) {
        // A reminder withdrawn meanwhile gets no fallback either.
        if (!withdrawn)
            _showFallback(alert);
        co_return;
    }
    // Storing the server's id lets the next show of this reminder replace it and lets close()
    // withdraw it.
    _shown.insert(reminderId, reply.arguments().first().toUInt());
    if (withdrawn)
        co_await close(reminderId);
}

QCoro::Task<> DesktopNotifier::close(QString reminderId)
{
    // While Notify is still under way there is no server id yet, so the close is recorded for
    // show() to finish.
    if (_showing.contains(reminderId))
        _closeWhenShown.insert(reminderId);
    const auto shown = _shown.constFind(reminderId);
    if (shown == _shown.cend())
        co_return;
    QDBusMessage closeCall = notificationsCall(QStringLiteral("CloseNotification"));
    closeCall << shown.value();
    // The entry is erased before the await, so a second close during the call finds nothing to
    // send.
    _shown.erase(shown);
    co_await _call(closeCall);
}

void DesktopNotifier::_showFallback(const PassAlert& alert)
{
    if (_fallback)
        _fallback->show(alert);
}

void DesktopNotifier::forget()
{
    // Only the tracking state is cleared; the fallback stays set.
    _shown.clear();
    _showing.clear();
    _closeWhenShown.clear();
}
