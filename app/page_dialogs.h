#pragma once
// The window's file dialogs: the picture-open dialog with a filter for every
// registered picture format, and each page's save and open dialogs from the
// page's filter text ("raw description|pattern|Hobeta description|pattern").
#include "app/dialogs.h"
#include "screen/screen_mode.h"

namespace tavlin {

FileDialogRequest PictureOpenDialog();
FileDialogRequest PageSaveDialog(ScreenMode mode, const QString& filterText);
FileDialogRequest PageOpenDialog(ScreenMode mode, const QString& filterText);

// The Hobeta filter is the second of every page's dialog.
inline constexpr int kHobetaFilterIndex = 2;

}  // namespace tavlin
