#include "cli/library_messages.h"

#include <QString>
#include <QtGlobal>
#include <string>

#include "cli/console.h"

namespace tavlin::cli {

namespace {

void OnQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  TheConsole().detail("warning: " + message.toStdString());
}

}  // namespace

void RouteLibraryMessages() { qInstallMessageHandler(OnQtMessage); }

}  // namespace tavlin::cli
