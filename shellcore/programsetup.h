#pragma once

class QString;

// What both programs do before their first window: the font faces of the design, the
// program's icon from its resources, and its name for the desktop's menu entry.
void setUpProgram(const QString &name);
