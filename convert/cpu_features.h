#pragma once
// Which of the converters' vector paths may run on this processor. Every path
// gives the same bytes; the wider ones only run sooner.

namespace tavlin {

// True when the processor offers AVX2 and the environment variable
// TAVLIN_NO_AVX2 is not set (the tests set it to hold the baseline paths to
// the same bytes). Read once.
bool UseAvx2();

}  // namespace tavlin
