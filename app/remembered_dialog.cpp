#include "app/remembered_dialog.h"

#include <QFileInfo>

#include "app/settings.h"

namespace tavlin {

std::optional<FileChoice> AskFile(Dialogs& dialogs, Settings& settings, QWidget* parent, const QString& key,
                                  FileDialogRequest request, bool save) {
  request.folder = settings.text(key);
  auto choice = save ? dialogs.saveFile(parent, request) : dialogs.openFile(parent, request);
  if (choice) settings.setValue(key, QFileInfo(choice->path).absolutePath());
  return choice;
}

}  // namespace tavlin
