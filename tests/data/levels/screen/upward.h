#pragma once
// A screen-level header with the two includes the level check refuses there.
#include <QImage>

#include "convert/convert.h"
#include "screen/bitmap.h"
