#pragma once
// x87 extended precision in integer arithmetic, for CPUs without the x87 unit:
// a 64-bit significand with an explicit integer bit and a 15-bit exponent, every
// result rounded to nearest, ties to even, exactly as the x87 unit rounds with
// its precision control at 64 bits, and rounded once more, in the same way, when
// it is stored into a double. The bits of every value are those the x87 unit
// holds, infinities, denormals and NaNs included (invalid operations give its
// "real indefinite" NaN; a NaN operand comes back quieted: of two, a quiet one
// before a signalling one, then the larger significand, then the positive one).
// Only what the converters and the fitting use is here.
#include <bit>
#include <concepts>
#include <cstdint>

namespace tavlin {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  constexpr SoftExtended(double v);    // exact
  template <std::signed_integral I>
  constexpr SoftExtended(I v) {
    const bool negative = v < 0;
    *this = FromMagnitude(negative ? uint64_t(0) - uint64_t(v) : uint64_t(v), negative);
  }
  template <std::unsigned_integral I>
  constexpr SoftExtended(I v) {
    *this = FromMagnitude(uint64_t(v), false);
  }
  // A long double is not x87 extended everywhere: say extended(int) or a double.
  SoftExtended(long double) = delete;

  // Rounded to nearest double, ties to even, as an x87 store does.
  constexpr explicit operator double() const;

  // The value's x87 register bits: significand (integer bit included) and sign
  // with the biased exponent.
  static constexpr SoftExtended FromBits(uint64_t significand, uint16_t signExponent) {
    SoftExtended x;
    x.m_ = significand;
    x.se_ = signExponent;
    return x;
  }
  constexpr uint64_t significand() const { return m_; }
  constexpr uint16_t signExponent() const { return se_; }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) { return FromBits(a.m_, uint16_t(a.se_ ^ kSignBit)); }
  friend constexpr SoftExtended fabs(SoftExtended a) { return FromBits(a.m_, uint16_t(a.se_ & ~kSignBit)); }
  // The nearest integer, a half to the even one, as FRNDINT rounds (the sign of a zero kept).
  friend constexpr SoftExtended nearbyint(SoftExtended a) {
    if (a.isNaN()) return QuietNaN(a, a);
    if (a.special() || a.isZero() || a.parts().exponent >= 0) return a;  // already whole
    const Parts p = a.parts();
    const Rounded r = Round(p.significand, p.exponent, false, kWhole);
    return r.significand == 0 ? Zero(p.negative) : Pack(p.negative, r.significand, r.lowBit, false);
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == kEqual; }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == kLess; }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == kGreater; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == kLess || c == kEqual;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == kGreater || c == kEqual;
  }

 private:
  __extension__ using u128 = unsigned __int128;

  static constexpr uint16_t kSignBit = 0x8000;
  static constexpr int kMaxField = 0x7FFF;  // infinities and NaNs
  static constexpr int kBias = 16383;
  static constexpr uint64_t kIntegerBit = uint64_t(1) << 63;
  static constexpr uint64_t kQuietBit = uint64_t(1) << 62;
  static constexpr int kLess = 0, kEqual = 1, kGreater = 2, kUnordered = 3;

  // A binary format to round into: significand bits, the exponent of a
  // denormal's lowest bit, the largest exponent of a finite value.
  struct Format {
    int precision;
    int lowestBit;
    int maxExponent;
  };
  static constexpr Format kExtended{64, 1 - kBias - 63, kBias};
  static constexpr Format kDouble{53, -1074, 1023};
  static constexpr Format kWhole{64, 0, kBias};  // nothing below the units

  // A rounded finite value: significand * 2^lowBit, or an infinity.
  struct Rounded {
    uint64_t significand;
    int lowBit;
    bool infinite;
  };

  // A finite value as significand * 2^exponent.
  struct Parts {
    bool negative;
    int exponent;
    uint64_t significand;
  };

  constexpr bool negative() const { return se_ & kSignBit; }
  constexpr int field() const { return se_ & kMaxField; }
  constexpr bool special() const { return field() == kMaxField; }  // infinity or NaN
  constexpr bool isNaN() const { return special() && (m_ << 1) != 0; }
  constexpr bool isZero() const { return field() == 0 && m_ == 0; }
  constexpr Parts parts() const {
    return {negative(), (field() == 0 ? 1 : field()) - kBias - 63, m_};
  }
  // The same value with the integer bit set (denormals widened); not for zero.
  constexpr Parts normalised() const {
    Parts p = parts();
    const int shift = std::countl_zero(p.significand);
    p.significand <<= shift;
    p.exponent -= shift;
    return p;
  }

  static constexpr SoftExtended Signed(bool negative, uint64_t significand, int field) {
    return FromBits(significand, uint16_t((negative ? kSignBit : 0) | field));
  }
  static constexpr SoftExtended Zero(bool negative) { return Signed(negative, 0, 0); }
  static constexpr SoftExtended Infinity(bool negative) { return Signed(negative, kIntegerBit, kMaxField); }
  static constexpr SoftExtended Indefinite() { return Signed(true, kIntegerBit | kQuietBit, kMaxField); }

  static constexpr SoftExtended FromMagnitude(uint64_t magnitude, bool negative) {
    if (magnitude == 0) return Zero(false);
    const int shift = std::countl_zero(magnitude);
    return Signed(negative, magnitude << shift, 63 - shift + kBias);
  }

  // value * 2^exponent, with `sticky` standing for a nonzero remainder below
  // value's lowest bit, rounded to nearest (ties to even) in `format`.
  static constexpr Rounded Round(u128 value, int exponent, bool sticky, Format format) {
    const int bits = 128 - (uint64_t(value >> 64) ? std::countl_zero(uint64_t(value >> 64))
                                                   : 64 + std::countl_zero(uint64_t(value)));
    int shift = bits - format.precision;
    if (exponent + shift < format.lowestBit) shift = format.lowestBit - exponent;
    int lowBit = exponent + shift;
    u128 kept;
    if (shift <= 0) {
      kept = value << -shift;  // exact: nothing below
    } else {
      bool half, below;
      if (shift > 128) {
        kept = 0;
        half = false;
        below = value != 0 || sticky;
      } else if (shift == 128) {
        kept = 0;
        half = (value >> 127) != 0;
        below = (value << 1) != 0 || sticky;
      } else {
        kept = value >> shift;
        half = ((value >> (shift - 1)) & 1) != 0;
        below = (shift > 1 && (value << (129 - shift)) != 0) || sticky;
      }
      if (half && (below || (kept & 1))) ++kept;
    }
    if (kept >> format.precision) {  // rounding carried into a new top bit
      kept >>= 1;
      ++lowBit;
    }
    const bool infinite = kept != 0 && lowBit + format.precision - 1 > format.maxExponent;
    return {uint64_t(kept), lowBit, infinite};
  }

  static constexpr SoftExtended Pack(bool negative, u128 value, int exponent, bool sticky) {
    const Rounded r = Round(value, exponent, sticky, kExtended);
    if (r.infinite) return Infinity(negative);
    if (r.significand & kIntegerBit) return Signed(negative, r.significand, r.lowBit + 63 + kBias);
    return Signed(negative, r.significand, 0);  // denormal or zero
  }

  // The NaN an operation with a NaN operand gives.
  static constexpr SoftExtended QuietNaN(SoftExtended a, SoftExtended b) {
    const auto quiet = [](SoftExtended x) { return FromBits(x.m_ | kQuietBit, x.se_); };
    if (!a.isNaN()) return quiet(b);
    if (!b.isNaN()) return quiet(a);
    const bool quietA = a.m_ & kQuietBit, quietB = b.m_ & kQuietBit;
    if (quietA != quietB) return quietA ? a : b;
    if (a.m_ != b.m_) return quiet(a.m_ > b.m_ ? a : b);
    return quiet(a.negative() ? b : a);
  }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    if (a.isNaN() || b.isNaN()) return QuietNaN(a, b);  // a NaN keeps its sign
    if (subtract) b.se_ ^= kSignBit;
    if (a.special() || b.special()) {
      if (a.special() && b.special() && a.negative() != b.negative()) return Indefinite();
      return a.special() ? a : b;
    }
    if (b.isZero()) return a.isZero() ? Zero(a.negative() && b.negative()) : a;
    if (a.isZero()) return b;

    Parts x = a.normalised(), y = b.normalised();
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
      const Parts t = x;
      x = y;
      y = t;
    }
    // Two bits of headroom above the larger operand take the carry; 62 below it
    // keep every bit that can decide the rounding, the rest is the sticky bit.
    const u128 big = u128(x.significand) << 62;
    const int gap = x.exponent - y.exponent;
    u128 small = 0;
    bool sticky = false;
    if (gap < 126) {
      const u128 wide = u128(y.significand) << 62;
      small = wide >> gap;
      sticky = gap > 62 && (wide << (128 - gap)) != 0;
    } else {
      sticky = true;
    }
    if (x.negative == y.negative) return Pack(x.negative, big + small, x.exponent - 62, sticky);
    u128 difference = big - small;
    if (difference == 0) return Zero(false);  // exact cancellation
    if (sticky) --difference;                 // the remainder is taken from the bit below
    return Pack(x.negative, difference, x.exponent - 62, sticky);
  }

  static constexpr int Compare(SoftExtended a, SoftExtended b) {
    if (a.isNaN() || b.isNaN()) return kUnordered;
    if (a.isZero() && b.isZero()) return kEqual;
    if (a.negative() != b.negative()) return a.negative() ? kLess : kGreater;
    // Same sign: the bits order the magnitudes.
    const uint16_t fa = uint16_t(a.field()), fb = uint16_t(b.field());
    const bool lessMagnitude = fa < fb || (fa == fb && a.m_ < b.m_);
    if (fa == fb && a.m_ == b.m_) return kEqual;
    return lessMagnitude != a.negative() ? kLess : kGreater;
  }

  uint64_t m_ = 0;
  uint16_t se_ = 0;
};

constexpr SoftExtended::SoftExtended(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  const bool sign = bits >> 63;
  const int field = int(bits >> 52) & 0x7FF;
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  if (field == 0x7FF) {  // an infinity, or a NaN, quieted as it is loaded
    *this = fraction == 0 ? Infinity(sign) : Signed(sign, kIntegerBit | kQuietBit | fraction << 11, kMaxField);
  } else if (field == 0) {  // zero or a denormal, which is normal here
    *this = fraction == 0 ? Zero(sign) : Signed(sign, fraction << std::countl_zero(fraction),
                                                 -1022 - 52 + 63 - std::countl_zero(fraction) + kBias);
  } else {
    *this = Signed(sign, (fraction | uint64_t(1) << 52) << 11, field - 1023 + kBias);
  }
}

constexpr SoftExtended::operator double() const {
  const uint64_t sign = uint64_t(negative()) << 63;
  if (special()) {
    if (!isNaN()) return std::bit_cast<double>(sign | uint64_t(0x7FF) << 52);
    return std::bit_cast<double>(sign | uint64_t(0x7FF) << 52 | (m_ & ~kIntegerBit) >> 11 | uint64_t(1) << 51);
  }
  if (m_ == 0) return std::bit_cast<double>(sign);
  const Parts p = parts();
  const Rounded r = Round(p.significand, p.exponent, false, kDouble);
  if (r.infinite) return std::bit_cast<double>(sign | uint64_t(0x7FF) << 52);
  constexpr uint64_t kHidden = uint64_t(1) << 52;
  if (!(r.significand & kHidden)) return std::bit_cast<double>(sign | r.significand);  // denormal or zero
  return std::bit_cast<double>(sign | uint64_t(r.lowBit + 52 + 1023) << 52 | (r.significand & ~kHidden));
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative() != b.negative();
  if (a.isNaN() || b.isNaN()) return SoftExtended::QuietNaN(a, b);
  if (a.special() || b.special()) {
    if (a.isZero() || b.isZero()) return SoftExtended::Indefinite();
    return SoftExtended::Infinity(negative);
  }
  if (a.isZero() || b.isZero()) return SoftExtended::Zero(negative);
  const SoftExtended::Parts x = a.parts(), y = b.parts();
  return SoftExtended::Pack(negative, SoftExtended::u128(x.significand) * y.significand, x.exponent + y.exponent,
                            false);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using u128 = SoftExtended::u128;
  const bool negative = a.negative() != b.negative();
  if (a.isNaN() || b.isNaN()) return SoftExtended::QuietNaN(a, b);
  if (a.special()) return b.special() ? SoftExtended::Indefinite() : SoftExtended::Infinity(negative);
  if (b.special()) return SoftExtended::Zero(negative);
  if (b.isZero()) return a.isZero() ? SoftExtended::Indefinite() : SoftExtended::Infinity(negative);
  if (a.isZero()) return SoftExtended::Zero(negative);
  const SoftExtended::Parts x = a.normalised(), y = b.normalised();
  // 64 quotient bits, then 64 more from the remainder; what is left is sticky.
  const int lift = x.significand >= y.significand ? 63 : 64;
  const u128 numerator = u128(x.significand) << lift;
  const uint64_t high = uint64_t(numerator / y.significand);
  const u128 next = (numerator % y.significand) << 64;
  const uint64_t low = uint64_t(next / y.significand);
  const bool sticky = next % y.significand != 0;
  return SoftExtended::Pack(negative, u128(high) << 64 | low, x.exponent - y.exponent - lift - 64, sticky);
}

}  // namespace tavlin
