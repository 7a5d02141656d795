// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsetup.h"
#include "screenreader.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString path = QStringLiteral("/org/a11y/bus");

// A session bus of the test's own, without the desktop's services: nothing is started on
// demand, and the user's session is not touched.
const char busConfig[] = R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

// What the desktop's accessibility service says of itself, as at-spi's bus launcher says it:
// whether any client listens (IsEnabled), and whether a screen reader reads.
class StatusService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ isEnabled)
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)

public:
    bool isEnabled() const { return true; }
    bool screenReaderEnabled() const { return reader; }

    // A reader starting or ending, as the service announces it.
    void setReader(QDBusConnection bus, bool running)
    {
        reader = running;
        QDBusMessage changed =
            QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.a11y.Status")
                << QVariantMap{{QStringLiteral("ScreenReaderEnabled"), running}} << QStringList();
        bus.send(changed);
    }

    bool reader = false;
};

// The screen-reader mode follows the desktop's accessibility status on the session bus: a
// reader that starts or ends while the program runs, a service that comes late or goes.
class ReaderStatusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void followsTheDesktopsStatus();

private:
    QTemporaryDir m_folder;
    QProcess m_bus;
};

void ReaderStatusTest::initTestCase()
{
    const QString daemon = QString::fromLocal8Bit(qgetenv("DBUS_DAEMON"));
    if (daemon.isEmpty())
        QSKIP("no dbus-daemon to run a session bus with");
    QVERIFY(m_folder.isValid());
    QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString::fromLatin1(busConfig).arg(m_folder.path()).toUtf8());
    config.close();
    m_bus.start(daemon, {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                         QStringLiteral("--config-file=") + config.fileName()});
    QVERIFY(m_bus.waitForStarted());
    QVERIFY(m_bus.waitForReadyRead(10000));
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Read by the session-bus connection when it is first made, in followScreenReader().
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void ReaderStatusTest::cleanupTestCase()
{
    if (m_bus.state() == QProcess::NotRunning)
        return;
    m_bus.terminate();
    m_bus.waitForFinished();
}

void ReaderStatusTest::followsTheDesktopsStatus()
{
    QDBusConnection desktop = QDBusConnection::connectToBus(
        QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("desktop"));
    QVERIFY(desktop.isConnected());
    QLabel task;
    ScreenReader::setHeardStop(&task, true);

    // No accessibility service yet: no reader, and the program waits for nothing.
    followScreenReader();
    QVERIFY(!ScreenReader::isActive());
    QCOMPARE(task.focusPolicy(), Qt::NoFocus);

    // The service comes with a client listening but no reader: still the design's behaviour.
    StatusService status;
    QVERIFY(desktop.registerObject(path, &status, QDBusConnection::ExportAllProperties));
    QVERIFY(desktop.registerService(service));
    QTest::qWait(200);
    QVERIFY(!ScreenReader::isActive());

    // A reader starts and stops while the program runs.
    status.setReader(desktop, true);
    QTRY_VERIFY(ScreenReader::isActive());
    QCOMPARE(task.focusPolicy(), Qt::TabFocus);
    status.setReader(desktop, false);
    QTRY_VERIFY(!ScreenReader::isActive());
    QCOMPARE(task.focusPolicy(), Qt::NoFocus);

    // The service goes with a reader on, and comes back with one already reading.
    status.setReader(desktop, true);
    QTRY_VERIFY(ScreenReader::isActive());
    QVERIFY(desktop.unregisterService(service));
    QTRY_VERIFY(!ScreenReader::isActive());
    QVERIFY(desktop.registerService(service));
    QTRY_VERIFY(ScreenReader::isActive());
    status.setReader(desktop, false);
    QTRY_VERIFY(!ScreenReader::isActive());
}

QTEST_MAIN(ReaderStatusTest)
#include "tst_readerstatus.moc"
