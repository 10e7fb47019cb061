#pragma once
// The window's file dialogs: the picture-open dialog with a filter for every
// registered picture format, and each page's save and open dialogs from the
// page's filter text ("raw description|pattern|Hobeta description|pattern"),
// the save dialog followed by the exports the page's mode allows, the open
// dialog by tapes, snapshots and TR-DOS disk images.
#include <optional>

#include "app/dialogs.h"
#include "export/export_format.h"
#include "screen/screen_mode.h"

namespace tavlin {

FileDialogRequest PictureOpenDialog();
FileDialogRequest PageSaveDialog(ScreenMode mode, const QString& filterText);
FileDialogRequest PageOpenDialog(ScreenMode mode, const QString& filterText);

// The Hobeta filter is the second of every page's dialog.
inline constexpr int kHobetaFilterIndex = 2;

// The exports whose filters follow the two of the page's save dialog, in order:
// every kind the mode can be written as.
std::vector<ExportKind> PageExportKinds(ScreenMode mode);

// What a save under the save dialog's filter `filterIndex` writes to `path`:
// nullopt for the raw and Hobeta filters; under an export's filter the export
// the path's extension names, or else the filter's own.
std::optional<ExportKind> SavedExportKind(ScreenMode mode, int filterIndex, const QString& path);

// Why the page's screen may not be saved to `path`: its extension is another
// mode's raw extension, under which the file would load as that mode. Hobeta
// names, the exports' extensions and any other extension may be used. Empty
// when the save may go ahead.
QString SaveExtensionRefusal(ScreenMode mode, const QString& path);

}  // namespace tavlin
