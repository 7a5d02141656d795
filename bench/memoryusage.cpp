// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryusage.h"

#include <QFile>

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
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : rollup.readAll().split('\n'))
            if (line.startsWith("Private_Dirty:"))
                usage.privateDirtyKb = kilobytes(line);
    }
    return usage;
}

QString MemoryUsage::report() const
{
    return QStringLiteral("hwm_kb=%1 rss_kb=%2 anon_kb=%3 file_kb=%4 shm_kb=%5 dirty_kb=%6")
        .arg(peakKb)
        .arg(residentKb)
        .arg(anonymousKb)
        .arg(fileKb)
        .arg(sharedKb)
        .arg(privateDirtyKb);
}
