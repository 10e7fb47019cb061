#pragma once
// The quadratic search, the fine method's cheaper refining pass (Normal
// Screen and 3-Color): with every pixel decided, each pixel in turn takes the
// option that brings the screen closest to the picture as the eye sees it.
// Sixty-four Oklab conversions per option tried would be too slow for Live,
// so the seen error is a quadratic in light: at each pixel the blurred
// screen's difference from the blurred picture, r, costs r' M r, M the Oklab
// metric (lightness at kLightnessShare) linearised about the blurred picture
// by secants of kSecant, which also tames Oklab's steepness near black. A
// pixel's change d then costs 2 d.a + d' B d, a the blurred M r about it and
// B the sum of its squared weights' M: a few multiplications per option.
#include <functional>
#include <span>

#include "convert/fine_work.h"
#include "convert/worker_pool.h"

namespace tavlin::fine {

// Every pixel not kept, in VisitInBlocks's order (convert/fine_eye.h), in
// sweeps, priced at the far view.
void SearchQuadratic(const Settings& s, Work& w, WorkerPool& pool);

// The same where any pixel not kept may show any of `colours` (its option the
// colour's index, as w.option and w.shown have it on entry) or trade colours
// with the pixel right of it or below it in its block, whichever lowers the
// price most; lightness at `lightnessShare` of Oklab's colour axes, the metric
// taken at every second pixel across and down, in `sweeps` sweeps. First
// `decide` gives every pixel its option on the calling thread, while the
// other threads work out the metric from the picture alone; it may use
// w.error, which the search then takes as its scratch, and leaves w.target
// empty (its storage reused).
void SearchColours(std::span<const Linear> colours, double lightnessShare, int sweeps, Work& w, WorkerPool& pool,
                   const std::function<void()>& decide);

}  // namespace tavlin::fine
