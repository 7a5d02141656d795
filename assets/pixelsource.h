// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// For the build-time tools that write pictures as C++ source (makelogopixels, makecodepixels).

// "WIDTHxHEIGHT" as a size, or none where it is not one.
std::optional<QSize> sizeFromText(const QString &text);

// The definition of a `const quint32 name[]` holding the image's pixels row by row, eight to a
// line, and a blank line after it.
QByteArray pixelArraySource(const QByteArray &name, const QImage &image);

// Writes the source to the path as a whole or not at all; says on stderr, as `tool`, where it
// cannot.
bool writeSource(const QString &path, const QByteArray &source, const char *tool);
