// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A single-line text box as the pupil edits it. Keys and pastes go in at the end (the pupil
// presses End first), each cut to what still fits; Backspace takes back one character, both
// halves of a surrogate pair at once.
class TextBoxModel
{
public:
    // The longest text the toolkit's text box takes; what goes beyond is cut off.
    static constexpr qsizetype capacity = 32767;

    TextBoxModel() = default;
    explicit TextBoxModel(QString text) : m_text(std::move(text)) {}

    const QString &text() const { return m_text; }

    void type(const QString &text)
    {
        for (const QString &key : keys(text))
            insert(key);
    }
    void paste(const QString &text) { insert(text); }
    // Select all, then type: the first key replaces the whole text.
    void replace(const QString &text)
    {
        if (!text.isEmpty())
            m_text.clear();
        type(text);
    }
    void backspace(int times)
    {
        for (int i = 0; i < times && !m_text.isEmpty(); ++i) {
            const qsizetype n = m_text.size();
            const bool pair =
                n >= 2 && m_text.at(n - 1).isLowSurrogate() && m_text.at(n - 2).isHighSurrogate();
            m_text.chop(pair ? 2 : 1);
        }
    }
    void clear() { m_text.clear(); }

    // The key presses that type a text: one per character, a surrogate pair being one.
    static QStringList keys(const QString &text)
    {
        QStringList result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                              text.at(i + 1).isLowSurrogate();
            result << text.mid(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
        return result;
    }

private:
    void insert(const QString &text) { m_text += text.left(capacity - m_text.size()); }

    QString m_text;
};
