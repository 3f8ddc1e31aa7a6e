#pragma once

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "game/ui/menu/menu_controller.h"

/// The pieces the main menu is built from, one function per feature.
namespace zt::menu {

/// The showroom around the stand: floor, walls, light strips and lights. Returns the stand the car goes on.
SceneObject& AddShowroom(Scene& scene);
/// "Main Camera": the orbit camera around `pivot`, with the ear.
SceneObject& AddMenuCamera(Scene& scene, SceneObject& pivot);
/// The options window, hidden until the settings button opens it.
kit::ModalNode AddOptionsWindow(MainMenu& menu);
/// The graphics and sound settings, as the options window and a room's options show them; the sound works without
/// the menu's music.
void AddGraphicsPanel(SceneObject& panel);
void AddSoundPanel(SceneObject& panel, Ref<MenuMuzik> music);
/// The quick settings panel of six steppers, hidden until opened.
kit::ModalNode AddQuickSettings(MainMenu& menu);
/// What's new and the credits roll, hidden until the options' game information tab opens them.
kit::ModalNode AddWhatsNew(MainMenu& menu);
kit::ModalNode AddCredits(MainMenu& menu);
/// The shared question dialog, on top of everything.
void AddDialogBox(MainMenu& menu);
/// The in-game menu button of the realtime rooms, on a canvas kept across scenes; hidden outside a room.
void AddInGameMenuButton(MainMenu& menu);
/// The menu's music and its sound-effect player.
Ref<MenuMuzik> AddMenuAudio(Scene& scene);

/// Adds a pool of `size` list rows, from the template "Prefabs/UIElements/<name>", to the menu's one pooler, which
/// the first feature that asks makes.
void AddPool(MainMenu& menu, std::string name, int size);

/// Lets `button` open `screen`, telling the menu's panel stack; the screen's close tells it back.
void OpensScreen(MainMenu& menu, const kit::ButtonNode& button, const kit::ModalNode& screen,
                 MenuPanelState state = MenuPanelState::settings);

}  // namespace zt::menu
