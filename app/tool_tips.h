#pragma once
// A sentence on what each of the window's controls does, shown when the mouse
// rests on it. The pages' own controls get theirs where the pages are made.
namespace tavlin {

class MainWindow;

void SetToolTips(MainWindow& window);

}  // namespace tavlin
