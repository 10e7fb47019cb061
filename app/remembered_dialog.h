#pragma once
// File dialogs that start in the folder last used for the same purpose.
#include <optional>

#include "app/dialogs.h"

namespace tavlin {

class Settings;

// An open or save dialog starting in the folder the setting `key` remembers;
// the folder of the file chosen is remembered under `key`.
std::optional<FileChoice> AskFile(Dialogs& dialogs, Settings& settings, QWidget* parent, const QString& key,
                                  FileDialogRequest request, bool save);

}  // namespace tavlin
