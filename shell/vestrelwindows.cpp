// SPDX-License-Identifier: GPL-3.0-or-later
#include "vestrelwindows.h"

#include "biographywindow.h"
#include "decodingdesigns.h"
#include "encodingdesigns.h"
#include "infodesigns.h"
#include "mainmenuwindow.h"

WindowManager::Factories vestrelWindows()
{
    WindowManager::Factories factories;
    auto set = [&factories](Role role, WindowManager::Factory factory) {
        factories[size_t(role)] = std::move(factory);
    };
    set(Role::MainMenu, [](Navigator &navigator) { return new MainMenuWindow(navigator); });
    set(Role::Variant1,
        [](Navigator &navigator) { return new DecodingWindow(navigator, variant1Design()); });
    set(Role::Variant12,
        [](Navigator &navigator) { return new DecodingWindow(navigator, variant12Design()); });
    set(Role::Variant2,
        [](Navigator &navigator) { return new EncodingWindow(navigator, variant2Design()); });
    set(Role::Variant3,
        [](Navigator &navigator) { return new EncodingWindow(navigator, variant3Design()); });
    set(Role::Help, [](Navigator &navigator) { return new InfoWindow(navigator, helpDesign()); });
    set(Role::About, [](Navigator &navigator) { return new InfoWindow(navigator, aboutDesign()); });
    set(Role::Authors,
        [](Navigator &navigator) { return new InfoWindow(navigator, authorsDesign()); });
    set(Role::Biography, [](Navigator &navigator) { return new BiographyWindow(navigator); });
    return factories;
}
