#pragma once
// Which file of a TR-DOS disk image a page loads: the only file of the page's
// size at once (as tavlin-cli decode IMAGE takes the only screen-sized one),
// else the one the user picks from the disk's file list.
#include <QString>

#include "app/dialogs.h"
#include "screen/screen_mode.h"
#include "screen/trdos_image.h"

class QWidget;

namespace tavlin {

// The list for a page of `mode`: the image's files (deleted ones aside), those
// of the page's size first, each group in catalogue order.
DiskFileRequest PageDiskFileList(const DiskImage& image, ScreenMode mode, const QString& imagePath);

// The file the page loads; nullptr when the user cancels the list. Throws
// tavlin::Error naming the image and the files it holds when none is the
// page's size.
const DiskFile* ChoosePageDiskFile(Dialogs& dialogs, QWidget* parent, const DiskImage& image, ScreenMode mode,
                                   const QString& imagePath);

}  // namespace tavlin
