// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The process's resident set, in KiB, or -1 where the system does not tell.
struct MemoryUsage
{
    long long peakKb = -1;     // high-water mark since start
    long long residentKb = -1; // now
    // What the resident set is made of now: private memory, mapped files (libraries, fonts),
    // and memory shared with the display server (backing stores).
    long long anonymousKb = -1;
    long long fileKb = -1;
    long long sharedKb = -1;
    // Pages only this process holds and has written to: its own heap and data, the part of
    // its memory that no other program shares and that cannot be read back from a file. The
    // window buffers it shares with the display server (shared-memory segments, which count as
    // private until the server first maps them) are left out and counted apart.
    long long privateDirtyKb = -1;
    long long displayBuffersKb = -1;

    // The figures from the system's summaries, cheap enough to read in a measured run; with
    // DisplayBuffers, also the window buffers apart, which takes a walk through every mapping.
    enum Detail { Summary, DisplayBuffers };
    static MemoryUsage ofThisProcess(Detail detail = Summary);
    // "hwm_kb=... rss_kb=... anon_kb=... file_kb=... shm_kb=... dirty_kb=... xbuf_kb=..." for a
    // report line.
    QString report() const;
};
