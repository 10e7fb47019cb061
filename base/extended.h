#pragma once
// The converters and the fitting evaluate every expression between two stores in
// x87 extended precision (64-bit significand, 15-bit exponent, round to nearest
// even) and round once to double on store; that is what makes their bytes the
// same on every machine. `extended` is that type: the x87 unit's long double on x86-64,
// the same arithmetic in integers elsewhere (SoftExtended), and there too when
// built with TAVLIN_SOFT_EXTENDED, so x86-64 can check the one against the other.
#if defined(__x86_64__) && !defined(TAVLIN_SOFT_EXTENDED)
#include "base/x87_extended.h"
#else
#include "base/soft_extended.h"
#endif

namespace tavlin {

#if defined(__x86_64__) && !defined(TAVLIN_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif
using extended = Extended;

}  // namespace tavlin
