#pragma once
// The window's menu and keyboard: every action with its shortcut, added to
// the window so the shortcuts work while the menu is closed. The menu button
// in the caption strip and the right mouse button open it.
class QMenu;

namespace tavlin {

class TfrmMain;

QMenu* CreateMainMenu(TfrmMain& window);

}  // namespace tavlin
