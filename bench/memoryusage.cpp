#include "memoryusage.h"

#include <QFile>

#include <cctype>

MemoryUsage MemoryUsage::ofThisProcess()
{
    MemoryUsage usage;
    // Linux keeps both figures in one small text file; elsewhere they stay unknown.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return usage;
    const auto kilobytes = [](const QByteArray &line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    };
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            usage.peakKb = kilobytes(line);
        else if (line.startsWith("VmRSS:"))
            usage.residentKb = kilobytes(line);
        else if (line.startsWith("RssAnon:"))
            usage.anonymousKb = kilobytes(line);
        else if (line.startsWith("RssFile:"))
            usage.fileKb = kilobytes(line);
        else if (line.startsWith("RssShmem:"))
            usage.sharedKb = kilobytes(line);
    }
    // Mapping by mapping: the display server's buffers are System V shared-memory segments
    // (MIT-SHM) or shared-memory files.
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        usage.privateDirtyKb = 0;
        usage.displayBuffersKb = 0;
        bool buffer = false;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            if (!std::isupper(static_cast<unsigned char>(line.front()))) {
                // A mapping's heading: address range, permissions, offset, device, inode, name.
                const QList<QByteArray> fields = line.simplified().split(' ');
                const QByteArray name = fields.size() > 5 ? fields[5] : QByteArray();
                buffer = name.startsWith("/SYSV") || name.startsWith("/dev/shm/") ||
                         name.startsWith("/memfd:");
            } else if (line.startsWith("Private_Dirty:")) {
                (buffer ? usage.displayBuffersKb : usage.privateDirtyKb) += kilobytes(line);
            }
        }
    }
    return usage;
}

QString MemoryUsage::report() const
{
    return QStringLiteral(
               "hwm_kb=%1 rss_kb=%2 anon_kb=%3 file_kb=%4 shm_kb=%5 dirty_kb=%6 xbuf_kb=%7")
        .arg(peakKb)
        .arg(residentKb)
        .arg(anonymousKb)
        .arg(fileKb)
        .arg(sharedKb)
        .arg(privateDirtyKb)
        .arg(displayBuffersKb);
}
