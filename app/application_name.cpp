#include "app/application_name.h"

#include <QApplication>
#include <QIcon>

namespace tavlin {

void NameApplication(const QString& version) {
  QApplication::setApplicationName(QStringLiteral("tavlin"));
  QApplication::setApplicationVersion(version);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavlin.svg")));
}

}  // namespace tavlin
