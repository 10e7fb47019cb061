#pragma once
// What the main window remembers between runs: its position, the page shown,
// the ten sliders, the 3-Color dither method and the framing. Restored once the window is
// made, then kept up to date as they change. With nothing remembered the
// window starts with its design values.
namespace tavlin {

class Settings;
class MainWindow;

void RememberWindowState(MainWindow& window, Settings& settings);

}  // namespace tavlin
