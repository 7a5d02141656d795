// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagboardmodel.h"

// Models a window with three buttons, a text box and 33 cells, where the text is what actions
// change. allows() filters actions by kind and control name, apply() changes the text or ends the
// program, and view() describes the expected window from that state. apply() first clears the
// boxes and the end flag, so both tell of the latest action alone.
QStringList FlagBoardModel::buttons()
{
    return {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3")};
}

QStringList FlagBoardModel::targets()
{
    QStringList names{QStringLiteral("Text1"), QStringLiteral("client")};
    for (int cell = 1; cell <= 33; ++cell)
        names << QStringLiteral("Pic%1").arg(cell);
    return names;
}

QStringList FlagBoardModel::menuEntries()
{
    return {QStringLiteral("mmu2"), QStringLiteral("mmu3"), QStringLiteral("mmu4")};
}

bool FlagBoardModel::allows(const PupilAction &action) const
{
    switch (action.kind) {
    case PupilAction::Click:
        return buttons().contains(action.control) || targets().contains(action.control);
    case PupilAction::DoubleClick:
        // Buttons take a single click but no double click.
        return targets().contains(action.control);
    case PupilAction::SpaceKey:
        return buttons().contains(action.control);
    case PupilAction::MenuEntry:
        return menuEntries().contains(action.control);
    case PupilAction::TypeText:
    case PupilAction::PasteText:
    case PupilAction::ReplaceText:
    case PupilAction::Backspace:
    case PupilAction::ClearText:
        return action.control == QStringLiteral("Text1");
    case PupilAction::HarmlessKey:
    case PupilAction::DesktopClose:
    case PupilAction::Resize:
    case PupilAction::Activate:
        return true;
    case PupilAction::AccessKey:
    case PupilAction::F3:
        return false;
    }
    // Reached only by a kind that matches none of the cases above.
    return false;
}

void FlagBoardModel::apply(const PupilAction &action)
{
    m_boxes.clear();
    m_ended = false;
    switch (action.kind) {
    case PupilAction::MenuEntry:
        if (action.control == QStringLiteral("mmu4")) {
            const Message question{QStringLiteral("Выйти из программы?"), QStringLiteral("Выход"),
                                   MessageIcon::Question, MessageButtons::YesNo};
            // The view is taken before end() replaces the text box, so the question is recorded
            // over the text as it stood.
            m_boxes.append({question, view()});
            // Tests for No and not for Yes, so every other answer ends the program.
            if (action.answer != MessageAnswer::No)
                end();
        }
        break;
    case PupilAction::TypeText:
        m_text.type(action.text);
        break;
    case PupilAction::PasteText:
        m_text.paste(action.text);
        break;
    case PupilAction::ReplaceText:
        m_text.replace(action.text);
        break;
    case PupilAction::Backspace:
        m_text.backspace(action.count);
        break;
    case PupilAction::ClearText:
        m_text.clear();
        break;
    case PupilAction::DesktopClose:
        // The title bar's close ends the program at once, without asking.
        end();
        break;
    default:
        // Cells, buttons, "Сначало" and "Результат" have no action of the program's own.
        break;
    }
}

ProgramView FlagBoardModel::view() const
{
    ProgramView result;
    WindowView &v = result.windows[0];
    v.exists = true;
    v.shown = true;
    v.buttons = buttons();
    v.text = m_text.text();
    v.textShown = true;
    return result;
}

void FlagBoardModel::end()
{
    // The view must be saved before the text box is made anew, or it would show the fresh box and
    // lose the text at the moment of the end.
    m_viewAtEnd = view();
    m_ended = true;
    m_text = TextBoxModel(QStringLiteral("Text1"));
}
