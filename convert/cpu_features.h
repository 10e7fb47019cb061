#pragma once
// Which of the converters' vector builds may run on this processor
// (convert/vector_builds.inc builds them). Every build gives the same bytes;
// the wider ones only run sooner.

namespace tavlin {

// True when the processor offers AVX2 and the environment variable
// TAVLIN_NO_AVX2 is not set (the tests set it to hold the baseline builds to
// the same bytes). Read once.
bool UseAvx2();

}  // namespace tavlin
