#include "preparation.h"

#include "decodingdesigns.h"
#include "encodingdesigns.h"
#include "letterboard.h"
#include "quizfonts.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Every glyph the variant windows' texts are made of.
const QString glyphs =
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъ"
                   "ыьэюя0123456789 .,:;!?-()<>\"'№IV");

// Draws some of a font's glyphs once, into a scratch picture of the screen's pixel ratio, so
// that they are rendered and kept as a window on that screen will want them.
void drawGlyphs(const QFont &font, const QString &text, qreal ratio)
{
    const QFontMetrics metrics(font);
    QImage scratch(QSize(metrics.horizontalAdvance(text), metrics.height()) * ratio,
                   QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::white);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, metrics.ascent(), text);
}

} // namespace

Preparation::Preparation(QObject *parent) : QObject(parent) {}

void Preparation::start(qreal ratio)
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this, ratio] {
        plan(ratio);
        runNextStep();
    });
}

void Preparation::plan(qreal ratio)
{
    constexpr qsizetype glyphsPerStep = 12;
    for (const QFont &font : variantWindowFonts()) {
        m_fonts.append(font);
        // Loading the font is a step of its own.
        m_steps.push_back([font] { QFontMetrics(font).height(); });
        for (qsizetype first = 0; first < glyphs.size(); first += glyphsPerStep)
            m_steps.push_back([font, text = glyphs.mid(first, glyphsPerStep), ratio] {
                drawGlyphs(font, text, ratio);
            });
    }
    const BoardLayout boards[] = {variant1Design().board, variant12Design().board,
                                  variant2Design().board, variant3Design().board};
    for (const Letter &letter : letters()) {
        m_steps.push_back([&letter, boards, ratio] {
            for (const BoardLayout &board : boards)
                prepareCellPicture(board, letter, ratio);
        });
    }
    m_planned = true;
}

void Preparation::runNextStep()
{
    if (m_next == m_steps.size())
        return;
    // A zero timer fires once the events waiting (a click among them) have been handled.
    QTimer::singleShot(0, this, [this] {
        QElapsedTimer clock;
        clock.start();
        m_steps[m_next++]();
        const qint64 took = clock.nsecsElapsed();
        m_totalNs += took;
        m_longestNs = std::max(m_longestNs, took);
        runNextStep();
    });
}
