// SPDX-License-Identifier: GPL-3.0-or-later
#include "runner.h"

#include "benchclock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QList<Values> parse(const QByteArray &output, std::int64_t start)
{
    QList<Values> lines;
    for (const QByteArray &line : output.split('\n')) {
        Values values;
        for (const QByteArray &word : line.simplified().split(' ')) {
            const qsizetype equals = word.indexOf('=');
            if (equals > 0)
                values.insert(word.left(equals), word.mid(equals + 1));
        }
        if (values.isEmpty())
            continue;
        values.insert("start_ns", QByteArray::number(start));
        lines.append(values);
    }
    return lines;
}

void passOn(const QByteArray &errors)
{
    for (const QByteArray &line : errors.split('\n'))
        if (!line.trimmed().isEmpty() && !line.contains("does not support propagateSizeHints"))
            std::fprintf(stderr, "%s\n", line.constData());
}

double summary(const QString &file)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : dump.readAll().split('\n'))
        if (line.startsWith("summary:"))
            return line.mid(8).trimmed().toDouble();
    return 0;
}

// The inclusive instructions of the named functions in one file callgrind wrote.
double inclusive(const QString &file, const QStringList &functions)
{
    if (functions.isEmpty())
        return 0;
    QProcess annotate;
    // Run from the sources' folder it would split a function's cost by the files its lines
    // come from, inlined headers apart; elsewhere it gives each function's whole cost on the
    // line that names its object file.
    annotate.setWorkingDirectory(QFileInfo(file).absolutePath());
    annotate.start(QStringLiteral("callgrind_annotate"),
                   {QStringLiteral("--inclusive=yes"), QStringLiteral("--threshold=100"), file});
    if (!annotate.waitForFinished(120000) || annotate.exitCode() != 0)
        return -1;
    double total = 0;
    for (const QByteArray &line : annotate.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype space = trimmed.indexOf(' ');
        if (space <= 0)
            continue;
        const QString rest = QString::fromUtf8(trimmed.mid(space));
        // The lines of a function's inlined parts, without its object file, are in that one.
        if (!rest.endsWith(QLatin1Char(']')))
            continue;
        for (const QString &function : functions) {
            if (rest.contains(QLatin1Char(':') + function)) {
                total +=
                    QString::fromLatin1(trimmed.left(space)).remove(QLatin1Char(',')).toDouble();
                break;
            }
        }
    }
    return total;
}

} // namespace

Runner::Runner(QProcessEnvironment environment) : m_environment(std::move(environment)) {}

QString Runner::here(const QString &program)
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
    return QFile::exists(beside) ? beside : program;
}

QList<Values> Runner::run(const Launch &launch, int timeoutMs)
{
    return start(here(launch.program), launch.arguments, launch.probe, timeoutMs, launch.program);
}

QList<Values> Runner::start(const QString &program, const QStringList &arguments,
                            const QString &probe, int timeoutMs, const QString &what)
{
    QProcess process;
    QProcessEnvironment environment = m_environment;
    if (!probe.isEmpty())
        environment.insert(QStringLiteral("BENCH_PROBE"), probe);
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    const auto started = nowNs();
    process.start();
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    passOn(process.readAllStandardError());
    const QString description =
        what + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
        (probe.isEmpty() ? QString() : QStringLiteral(" [") + probe + QLatin1Char(']'));
    if (!finished) {
        m_failures << description + QStringLiteral(": did not finish");
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failures << description + QStringLiteral(": failed");
        return {};
    }
    return parse(process.readAllStandardOutput(), started);
}

bool Runner::canCount()
{
    return !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty();
}

std::optional<Counted> Runner::count(const Launch &launch, const QStringList &pictureFunctions,
                                     int timeoutMs)
{
    QTemporaryDir folder;
    if (!canCount() || !folder.isValid())
        return std::nullopt;
    const QString out = folder.filePath(QStringLiteral("count.out"));
    Counted counted;
    counted.lines =
        start(QStandardPaths::findExecutable(QStringLiteral("valgrind")),
              QStringList{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                          QStringLiteral("--callgrind-out-file=") + out, here(launch.program)} +
                  launch.arguments,
              launch.probe, timeoutMs, QStringLiteral("callgrind ") + launch.program);
    if (counted.lines.isEmpty())
        return std::nullopt;
    for (int dump = 1; QFile::exists(out + QLatin1Char('.') + QString::number(dump)); ++dump) {
        const QString file = out + QLatin1Char('.') + QString::number(dump);
        counted.instructions.append(summary(file));
        counted.pictures.append(dump <= 2 ? inclusive(file, pictureFunctions) : 0);
    }
    if (counted.instructions.isEmpty())
        return std::nullopt;
    return counted;
}
