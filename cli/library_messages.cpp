#include "cli/library_messages.h"

#if TAVLIN_WITH_QT
#include <QString>
#include <QtGlobal>
#include <string>

#include "cli/console.h"
#endif

namespace tavlin::cli {

#if TAVLIN_WITH_QT
namespace {

void OnQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  TheConsole().detail("warning: " + message.toStdString());
}

}  // namespace

void RouteLibraryMessages() { qInstallMessageHandler(OnQtMessage); }
#else
void RouteLibraryMessages() {}
#endif

}  // namespace tavlin::cli
