#pragma once
// The converters evaluate every expression between two stores in 80-bit
// extended precision and round once to double on store; that is what makes
// their bytes exactly reproducible. `extended` is that type.
#include <limits>

namespace tavlin {

#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit type (64-bit mantissa); do not build with -mlong-double-64/128");
using extended = long double;
#elif defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using extended = long double;
#else
#pragma message("No 80-bit extended type: converters fall back to double; rare ties may give other bytes")
using extended = double;
#endif

}  // namespace tavlin
