#pragma once
// What the application calls itself, set before anything else: its name (for
// the settings' folder and --help), its version (--version) and its icon. No
// display name: Qt would add it to every window's title, and the titles name
// the program already.
#include <QString>

namespace tavlin {

void NameApplication(const QString& version);

}  // namespace tavlin
