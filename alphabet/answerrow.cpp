// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerrow.h"

#include "arrowgroup.h"
#include "imagecontrol.h"
#include "messagebox.h"
#include "screenreader.h"
#include "twips.h"

#include <QAccessible>
#include <QPainter>

namespace {

// A horizontal line five pixels thick in the desktop's highlight colour.
class HighlightLine : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
    }
};

void addLine(QWidget *client, const QString &name, int topTwips, int rightTwips)
{
    constexpr int thickness = 5;
    auto *line = new HighlightLine(client);
    line->setObjectName(name);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The design gives the line's centre; a line past the window's edge is cut there.
    line->setGeometry(0, twips(topTwips) - thickness / 2, twips(rightTwips), thickness);
}

} // namespace

AnswerRow::AnswerRow(QWidget *client, const RowLayout &layout, const ImageControl *blank)
    : QObject(client), m_fillable(layout.fillable), m_blank(blank)
{
    // The lines first, so that the slots stand above them.
    addLine(client, QStringLiteral("Line1"), layout.line1Top, layout.lineRight);
    addLine(client, QStringLiteral("Line3"), layout.line3Top, layout.lineRight);
    int k = 1;
    for (int left : layout.slotLefts) {
        auto *slot = new ImageControl(client);
        slot->setObjectName(QStringLiteral("Image") + QString::number(k));
        slot->setGeometry(twipsRect(left, layout.slotTop, layout.slotWidth, layout.slotHeight));
        slot->setBorder(true);
        slot->setStretch(k <= layout.stretched);
        slot->showPictureOf(m_blank);
        slot->setPlace(k);
        m_slots.push_back(slot);
        ++k;
    }
    m_keyboard = new ArrowGroup(m_slots, slotCount(), false, this);
}

bool AnswerRow::isEmpty(int k) const
{
    return slot(k)->showsNoPicture();
}

ImageControl *AnswerRow::place(const ImageControl *source)
{
    for (int k = 1; k <= m_fillable; ++k) {
        if (isEmpty(k)) {
            slot(k)->showPictureOf(source);
            // A letter that goes into a slot nobody sees (the decoding display's) tells nothing,
            // and the news is made only for a screen reader that hears it.
            if (!isEmpty(k) && !slot(k)->isHidden()) {
                ScreenReader::tellFocused([this, k] {
                    QString news =
                        QStringLiteral("В ответе ") +
                        QAccessible::queryAccessibleInterface(slot(k))->text(QAccessible::Name);
                    if (k == m_fillable)
                        news += QStringLiteral(". Ответ заполнен");
                    return news;
                });
            }
            return slot(k);
        }
    }
    showMessage({QStringLiteral("Нет места"), QStringLiteral("Ошибка"), MessageIcon::Critical});
    return nullptr;
}

void AnswerRow::clear()
{
    for (int k = 1; k <= m_fillable; ++k)
        slot(k)->showPictureOf(m_blank);
}

bool AnswerRow::matches(std::span<const ImageControl *const> word) const
{
    if (word.empty() || int(word.size()) > m_fillable)
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (isEmpty(int(i) + 1) || m_slots[i]->shownSource() != word[i])
            return false;
    return true;
}

void AnswerRow::display(std::span<const ImageControl *const> word)
{
    for (int k = 1; k <= slotCount(); ++k) {
        const bool inWord = size_t(k) <= word.size();
        if (inWord)
            slot(k)->showPictureOf(word[size_t(k - 1)]);
        slot(k)->setVisible(inWord);
    }
    m_keyboard->refresh();
}

void AnswerRow::setSlotsVisible(bool visible)
{
    for (ImageControl *slot : m_slots)
        slot->setVisible(visible);
    m_keyboard->refresh();
}
