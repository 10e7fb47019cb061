#pragma once
// The window's menu and keyboard: every action with its shortcut, added to
// the window so the shortcuts work while the menu is closed. The menu button
// in the caption strip and the right mouse button open it.
class QAction;
class QMenu;

namespace tavlin {

class MainWindow;

struct MainMenu {
  QMenu* menu;
  QAction* save;  // "Save screen...", which the window enables only when the page has a screen to save
};

MainMenu CreateMainMenu(MainWindow& window);

}  // namespace tavlin
