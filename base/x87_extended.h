/*
 * Wraps one long double in a value type whose operators work directly on the wrapped number.
 * Operators that yield a new number return it through Of, while the public constructors admit only
 * a double or an integer. The explicit double conversion and value() lead out again.
 */
#pragma once
// x87 extended precision on x86: the CPU's own 80-bit long double, behind the
// same interface as SoftExtended, so code that builds here builds everywhere.
#include <concepts>
#include <limits>

namespace tavlin {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit type (64-bit mantissa); do not build with -mlong-double-64/128");

class X87Extended {
 public:
  constexpr X87Extended() = default;  // +0
  constexpr X87Extended(double v) : v_(v) {}
  // Takes integers straight to long double. Without it an int would fit the double constructor and
  // the deleted one equally well and be ambiguous. A 64-bit integer also stays exact: 2^53 + 1
  // survives here but would round to 2^53 by way of double.
  template <std::integral I>
  constexpr X87Extended(I v) : v_(static_cast<long double>(v)) {}
  X87Extended(long double) = delete;  // as SoftExtended: long double is not x87 extended everywhere

  // Rounds the 64-bit mantissa to double's 53 bits, so it is explicit.
  constexpr explicit operator double() const { return double(v_); }
  constexpr long double value() const { return v_; }

  friend constexpr X87Extended operator+(X87Extended a, X87Extended b) { return Of(a.v_ + b.v_); }
  friend constexpr X87Extended operator-(X87Extended a, X87Extended b) { return Of(a.v_ - b.v_); }
  friend constexpr X87Extended operator*(X87Extended a, X87Extended b) { return Of(a.v_ * b.v_); }
  friend constexpr X87Extended operator/(X87Extended a, X87Extended b) { return Of(a.v_ / b.v_); }
  friend constexpr X87Extended operator-(X87Extended a) { return Of(-a.v_); }
  friend constexpr X87Extended fabs(X87Extended a) { return Of(__builtin_fabsl(a.v_)); }
  // Follows the rounding mode in force at run time; under the default one 2.5 gives 2 and 3.5
  // gives 4.
  friend X87Extended nearbyint(X87Extended a) { return Of(__builtin_nearbyintl(a.v_)); }
  X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
  X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
  X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
  X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

  friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.v_ == b.v_; }
  friend constexpr bool operator<(X87Extended a, X87Extended b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(X87Extended a, X87Extended b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(X87Extended a, X87Extended b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(X87Extended a, X87Extended b) { return a.v_ >= b.v_; }

 private:
  // Sets v_ after default construction, because construction from a long double is deleted.
  static constexpr X87Extended Of(long double v) {
    X87Extended x;
    x.v_ = v;
    return x;
  }

  long double v_ = 0;
};

}  // namespace tavlin
