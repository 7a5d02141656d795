// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows of the trainer, addressed by role: a window never holds a pointer to another.
enum class Role {
    MainMenu,  // Form6
    Variant1,  // Form1
    Variant12, // Form8
    Variant2,  // Form5
    Variant3,  // Form7
    Help,      // Form2
    About,     // Form3
    Authors,   // Form4
    Biography, // Form9
};

inline constexpr Role allRoles[] = {Role::MainMenu, Role::Variant1, Role::Variant12,
                                    Role::Variant2, Role::Variant3, Role::Help,
                                    Role::About,    Role::Authors,  Role::Biography};

// Window operations by role.
class Navigator
{
public:
    // Creates the window on its first showing and runs its load steps before it is displayed;
    // shows a hidden window exactly as it was left; raises a window already on screen.
    virtual void show(Role role) = 0;
    // Takes the window off the screen; it keeps all of its state.
    virtual void hide(Role role) = 0;

    // Back to the main menu from a window: the menu is shown first, then the window hidden.
    void returnToMainMenu(Role from)
    {
        show(Role::MainMenu);
        hide(from);
    }

protected:
    ~Navigator() = default;
};

// A window with steps that fill and arrange it once, on its first showing, before display.
class LoadSteps
{
public:
    virtual void runLoadSteps() = 0;

protected:
    ~LoadSteps() = default;
};
