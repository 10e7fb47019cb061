#pragma once
// The save and open dialogs of each page: title, filters, default extension.
#include "app/dialogs.h"
#include "screen/screen_mode.h"

namespace tavlin {

FileDialogRequest PageSaveDialog(ScreenMode mode);
FileDialogRequest PageOpenDialog(ScreenMode mode);

// The Hobeta filter is the second of every page's dialog.
inline constexpr int kHobetaFilterIndex = 2;

}  // namespace tavlin
