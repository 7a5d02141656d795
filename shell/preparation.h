#pragma once

#include <QFont>
#include <QList>
#include <QObject>

#include <functional>
#include <vector>

// Makes ready, ahead of the pupil's first click on a variant, what the variant windows draw on
// their first showing: their fonts, with the glyphs of the alphabet, and the code pictures at
// the size of their cells for the screen's pixel ratio. It runs in small steps of well under a
// millisecond, each only once the event loop has nothing else to do, so input is never kept
// waiting; it creates no window and changes nothing anyone sees. A window opened before all
// is ready draws what is missing itself, as it would without this.
class Preparation : public QObject
{
public:
    explicit Preparation(QObject *parent = nullptr);

    // Begins the steps for a screen of the given pixel ratio once the event loop is next idle,
    // so that not even their planning delays the paint that asks for them; again, it does
    // nothing.
    void start(qreal ratio);
    bool isDone() const { return m_planned && m_next == m_steps.size(); }
    // How many steps there are, and how long they took together and at the most, for the
    // benchmark to show that none keeps a click waiting.
    size_t stepCount() const { return m_steps.size(); }
    qint64 totalNs() const { return m_totalNs; }
    qint64 longestStepNs() const { return m_longestNs; }

private:
    void plan(qreal ratio);
    void runNextStep();

    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    bool m_started = false;
    bool m_planned = false;
    qint64 m_totalNs = 0;
    qint64 m_longestNs = 0;
    QList<QFont> m_fonts; // held, so the toolkit keeps their glyphs
};
