#pragma once
// How far a pixel's plane values lie from a colour's levels, in the two forms
// the attribute-based converters use: one to cost a cell against a pair, one
// to decide a pixel between the pair's colours. Each weighs the channels by
// the same weights and adds blue and green first, red last; a Difference says
// what a channel's difference counts (its size or its square).
//
// Every expression between two stores is evaluated in `extended` and rounded
// once to double where it is stored; the casts spell that out so nothing is
// computed in plain double by accident.
#include <cmath>

#include "base/extended.h"

namespace tavlin {

inline constexpr extended kWeightB = 0.5;
inline constexpr extended kWeightG = 1.5;
inline constexpr extended kWeightR = 1.0;

// Normal Screen, MultiColor and Double MultiColor.
struct AbsoluteDifference {
  template <class T>
  static T Of(T d) {
    using std::fabs;  // and extended's own
    return fabs(d);
  }
};

// GigaScreen.
struct SquaredDifference {
  template <class T>
  static T Of(T d) {
    return d * d;
  }
};

// The cost form: each channel's difference weighed,
// wB*D(Lb - b) + wG*D(Lg - g) + wR*D(Lr - r).
template <class Difference = AbsoluteDifference>
double LevelDistance(double b, double g, double r, int lb, int lg, int lr) {
  return double(kWeightB * Difference::Of(extended(lb) - extended(b)) +
                kWeightG * Difference::Of(extended(lg) - extended(g)) +
                kWeightR * Difference::Of(extended(lr) - extended(r)));
}

// The pixel form: the blue weight scales the level, not the difference,
// D(wB*Lb - b) + wG*D(Lg - g) + wR*D(Lr - r).
template <class Difference>
double PickDistance(double b, double g, double r, int lb, int lg, int lr) {
  return double(Difference::Of(kWeightB * extended(lb) - extended(b)) +
                kWeightG * Difference::Of(extended(lg) - extended(g)) +
                kWeightR * Difference::Of(extended(lr) - extended(r)));
}

}  // namespace tavlin
