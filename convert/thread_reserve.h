#pragma once
// Threads kept for the program's life and lent to the conversions' worker
// pools, so that a conversion does not pay for starting and ending threads.
#include <functional>

namespace tavlin {

// Runs `job` on a thread of the reserve that is idle, or on a new one when
// none is; the thread returns to the reserve when `job` returns. Throws
// std::system_error when no thread can be started.
void RunOnReserveThread(std::function<void()> job);

// Starts threads until the reserve holds at least `count` (idle or busy);
// returns how many it started.
int FillThreadReserve(int count);

}  // namespace tavlin
