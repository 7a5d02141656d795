// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryusage.h"

#include <QFile>

#include <cctype>
#include <cstdlib>
#include <cstring>

MemoryUsage MemoryUsage::ofThisProcess(Detail detail)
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
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : rollup.readAll().split('\n'))
            if (line.startsWith("Private_Dirty:"))
                usage.privateDirtyKb = kilobytes(line);
    }
    if (detail == Summary)
        return usage;
    // Mapping by mapping: the display server's buffers are System V shared-memory segments
    // (MIT-SHM) or shared-memory files.
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        usage.privateDirtyKb = 0;
        usage.displayBuffersKb = 0;
        bool buffer = false;
        // Line by line into one small buffer: reading the whole file would itself add to the
        // private memory it tells of.
        char line[512];
        while (maps.readLine(line, sizeof line) > 0) {
            if (!std::isupper(static_cast<unsigned char>(line[0]))) {
                // A mapping's heading: address range, permissions, offset, device, inode, name.
                const char *name = std::strchr(line, '/');
                buffer = name && (std::strncmp(name, "/SYSV", 5) == 0 ||
                                  std::strncmp(name, "/dev/shm/", 9) == 0 ||
                                  std::strncmp(name, "/memfd:", 7) == 0);
            } else if (std::strncmp(line, "Private_Dirty:", 14) == 0) {
                (buffer ? usage.displayBuffersKb : usage.privateDirtyKb) +=
                    std::strtoll(line + 14, nullptr, 10);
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
