// SPDX-License-Identifier: GPL-3.0-or-later
#include "readerwatch.h"

#include "screenreader.h"

#include <QCoreApplication>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace {

// Keeps ScreenReader's active state in step with a property on the session bus. An asynchronous
// query reads the value at the start, and again when the service gains an owner or announces a
// change without the value; a change signal that carries the value is applied directly. The state
// is cleared when the service loses its owner or a query fails. One object, owned by the
// application, holds the subscriptions and the pending replies, which arrive through the event
// loop.
const QString statusService = QStringLiteral("org.a11y.Bus");
const QString statusPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString readerProperty = QStringLiteral("ScreenReaderEnabled");

} // namespace

// Asks once, then listens: the status changes as a reader starts and stops, and goes with
// the desktop's accessibility service. Every call is answered later, so the program never
// waits for the bus.
class AccessibilityStatus : public QObject
{
    Q_OBJECT

public:
    explicit AccessibilityStatus(QObject *parent) : QObject(parent)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a session bus nothing is subscribed or asked, and ScreenReader keeps the state
        // it has.
        if (!bus.isConnected())
            return;
        auto *service = new QDBusServiceWatcher(statusService, bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(service, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &owner) {
                    // An empty new owner means the service has left the bus; otherwise it has just
                    // appeared or changed hands, and its value must be read afresh.
                    if (owner.isEmpty())
                        ScreenReader::instance().setActive(false);
                    else
                        ask();
                });
        bus.connect(statusService, statusPath, propertiesInterface,
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // Asked after subscribing, so that a change made while the query is under way is still
        // announced.
        ask();
    }

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed,
                           const QStringList &invalidated)
    {
        // The signal is shared by all interfaces of the object and names the one concerned in its
        // first argument.
        if (interface != statusInterface)
            return;
        // A changed property comes with its new value, while an invalidated one is only named and
        // has to be fetched.
        if (changed.contains(readerProperty))
            ScreenReader::instance().setActive(changed.value(readerProperty).toBool());
        else if (invalidated.contains(readerProperty))
            ask();
    }

private:
    void ask()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            statusService, statusPath, propertiesInterface, QStringLiteral("Get"));
        call << statusInterface << readerProperty;
        // Where the desktop runs no accessibility service, asking starts none.
        call.setAutoStartService(false);
        auto *answer =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
                [](QDBusPendingCallWatcher *answered) {
                    const QDBusPendingReply<QDBusVariant> reply = *answered;
                    // No desktop accessibility service: no reader.
                    ScreenReader::instance().setActive(reply.isValid() &&
                                                       reply.value().variant().toBool());
                    // Deleted later because the watcher is still emitting the signal that runs
                    // this code.
                    answered->deleteLater();
                });
    }
};

// Needs the application object to exist, as it becomes the parent. Calling again does nothing
// while the watcher lives; the pointer turns null when the application deletes it.
void followAccessibilityStatus()
{
    static QPointer<AccessibilityStatus> status;
    if (!status)
        status = new AccessibilityStatus(QCoreApplication::instance());
}

#include "readerwatch_dbus.moc"
