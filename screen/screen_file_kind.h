#pragma once
// Which page a file opened from outside the window belongs on (a file
// manager's "open with", a drop on the picture box): a screen file's mode, or
// none for a picture.
#include <optional>
#include <string>

#include "screen/screen_mode.h"

namespace tavlin {

// A raw screen file by its extension (.scr, .gsc/.img, .mc and .mlt, .mcx, .mc4, .mc2, and
// .rgb when it holds exactly a 3-Color screen, since SGI pictures share the extension; a
// 12289-byte .scr is Timex hi-res, the modes after the pages' five having no page); a
// Hobeta file (.$c) by the data length its header gives, or else by its size
// after the header. nullopt: not a screen file, so a picture. Throws
// tavlin::Error naming the file when it cannot be read, or when it is a Hobeta
// file whose length fits no mode.
std::optional<ScreenMode> ScreenFileMode(const std::string& path);

// The other mode whose raw screen extension `path` has, for a `mode` screen to
// be saved under it (a Normal Screen as x.gsc): ScreenFileMode would then load
// the file as that mode. nullopt when the extension is `mode`'s own or no
// mode's (.bin, none), and for Hobeta (.$c) and export names (.mlt, .tap ...),
// which say nothing against the mode.
std::optional<ScreenMode> OtherModeOfExtension(ScreenMode mode, const std::string& path);

}  // namespace tavlin
