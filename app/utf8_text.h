#pragma once
// The core's texts (mode names and titles, palette and rendering names) are
// UTF-8 views; the window shows them as QStrings.
#include <QString>
#include <string_view>

namespace tavlin {

inline QString Utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace tavlin
