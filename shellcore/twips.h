// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Places and sizes are designed in twips, 15 to a device-independent pixel.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QPoint twipsPoint(int left, int top)
{
    return {twips(left), twips(top)};
}

constexpr QSize twipsSize(int width, int height)
{
    return {twips(width), twips(height)};
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsPoint(left, top), twipsSize(width, height)};
}

// A place and size in twips, for the control tables of the windows.
struct TwipsRect
{
    int left, top, width, height;

    constexpr QRect toRect() const { return twipsRect(left, top, width, height); }
};
