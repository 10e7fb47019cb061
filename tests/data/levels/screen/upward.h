#pragma once
// A screen-level header with the includes the level check refuses there.
#include <QImage>
#include <picture/fit.h>
#include <vector>

#include "convert/convert.h"
#include "screen/bitmap.h"
