#pragma once
// How the C library keeps the memory the program frees.

namespace tavlin {

// A picture's buffers and a conversion's planes are megabytes each, which the
// C library maps afresh and hands back to the system one by one: the page
// faults and the unmapping, which stops every thread of the program on its
// way, cost as much as a conversion. Kept for reuse instead, the program's
// memory stays at about what its largest piece of work needed. Called once,
// early, by the programs that convert many pictures or one many times.
void KeepFreedMemoryForReuse();

}  // namespace tavlin
