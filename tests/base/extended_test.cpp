// The software extended type against the x87 unit: every operation the converters
// and the fitting use (construction from integers and doubles, + - * /, rounding to
// an integer, comparisons, the store into a double) on millions of operands, comparing the result's bits. Operands come in
// kinds that reach the awkward cases: the values the converters see and chains of
// their expressions, ties, carries into the exponent, tiny and huge magnitudes,
// denormals, overflow, zeros, infinities and NaNs.
//
// On x86-64 each result is compared with the x87 unit's at once. Elsewhere the
// same operations fold into a digest recorded from the x87 unit, which x86-64 also
// checks, so the recorded value is the hardware's. TAVLIN_EXTENDED_PAIRS sets how
// many operand pairs of each kind the comparison runs (make extended-check runs many).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "base/soft_extended.h"

namespace tavlin {
namespace {

using Soft = SoftExtended;

constexpr uint64_t kTop = uint64_t(1) << 63;

// Operands of one kind, drawn from a 64-bit generator (whose sequence the standard fixes).
// Every draw is a statement of its own: the order in which a call's arguments are
// evaluated differs between compilers and CPUs, and the digest needs one sequence.
class Operands {
 public:
  explicit Operands(uint64_t seed) : random_(seed) {}

  uint64_t bits() { return random_(); }
  uint64_t below(uint64_t n) { return random_() % n; }
  bool coin() { return random_() & 1; }

  Soft normal(int lowField, int highField) {
    const uint64_t significand = bits() | kTop;
    const int field = lowField + int(below(uint64_t(highField - lowField + 1)));
    return Soft::FromBits(significand, withSign(field));
  }
  // A plane value, a level or a share, or what the converters' expressions make of them.
  Soft converterValue() {
    static constexpr double kShares[] = {9.0 / 16, 3.0 / 32, 1.0 / 4, 3.0 / 8, 3.0 / 64, 1.0 / 8, 1.0 / 64, 0.5, 1.5, 1};
    switch (below(6)) {
      case 0:
        return Soft(int(below(511)));  // levels, sums of two levels
      case 1:
        return Soft(kShares[below(std::size(kShares))]);
      case 2: {
        // A plane value: a double between -400 and 700 with every fraction bit random.
        const double whole = double(int64_t(below(1100)) - 400);
        const double fraction = std::bit_cast<double>(uint64_t(0x3FF0000000000000) | (bits() >> 12)) - 1;
        return Soft(whole + fraction);
      }
      case 3:
        return Soft(double(below(101)) / 100);  // Top Priority factors
      default: {
        // The expressions themselves: a difference weighed, or a share added to a cell.
        const Soft value = converterValueLeaf();
        const Soft level = Soft(int(below(256)));
        const Soft share = Soft(kShares[below(std::size(kShares))]);
        return coin() ? (level - value) * share + Soft(double(value)) : fabs(value - level) * share;
      }
    }
  }
  // Few significant bits: products and sums are exact or land on ties.
  Soft shortSignificand() {
    const int bits = 1 + int(below(34));
    const uint64_t top = (this->bits() | kTop) >> (64 - bits) << (64 - bits);
    const int field = 16383 - 40 + int(below(80));
    return Soft::FromBits(top, withSign(field));
  }
  // All ones, or one off a power of two: rounding carries into the exponent.
  Soft carrying() {
    static constexpr uint64_t kSignificands[] = {~uint64_t(0), ~uint64_t(0) - 1, kTop, kTop | 1, ~uint64_t(0) << 11,
                                                 ~uint64_t(0) << 10, (~uint64_t(0) << 11) | 0x400};
    const int field = coin() ? 16383 - 4 + int(below(8)) : coin() ? 32766 - int(below(3)) : 1 + int(below(3));
    const uint64_t significand = kSignificands[below(std::size(kSignificands))];
    return Soft::FromBits(significand, withSign(field));
  }
  // Tiny: denormals and the smallest normals; huge: the largest exponents.
  Soft extreme() {
    switch (below(3)) {
      case 0: {
        const uint64_t significand = bits();
        const int shift = 1 + int(below(63));
        return Soft::FromBits(significand >> shift, withSign(0));  // denormal (or zero)
      }
      case 1:
        return normal(1, 80);
      default:
        return normal(32766 - 80, 32766);
    }
  }
  // The low bits decide the store into a double: ties and near ties at bit 11.
  Soft nearDoubleTie() {
    static constexpr uint64_t kLow[] = {0x400, 0x3FF, 0x401, 0, 0x7FF, 0x800, 0xC00};
    const uint64_t high = (bits() | kTop) & ~uint64_t(0x7FF);
    const uint64_t significand = high | kLow[below(std::size(kLow))];
    // Double's normal, denormal, underflow and overflow ranges.
    static constexpr int kFields[] = {16383, 16383 - 1022, 16383 - 1040, 16383 - 1074, 16383 - 1075, 16383 + 1023,
                                      16383 + 1024, 16383 - 1023};
    const int field = kFields[below(std::size(kFields))];
    const int offset = int(below(3)) - 1;
    return Soft::FromBits(significand, withSign(field + offset));
  }
  Soft special() {
    // Braced initialisers are evaluated in order: one draw in each.
    const uint64_t payloads[] = {bits() >> 2, bits() >> 2};
    const uint16_t fields[] = {withSign(0x7FFF), withSign(0x7FFF), withSign(0x7FFE), withSign(1), withSign(0)};
    const Soft specials[] = {Soft(0.0),
                             Soft(-0.0),
                             Soft(std::numeric_limits<double>::infinity()),
                             Soft(-std::numeric_limits<double>::infinity()),
                             Soft::FromBits(kTop | uint64_t(1) << 62 | payloads[0], fields[0]),  // NaN
                             Soft::FromBits(kTop | payloads[1] | 1, fields[1]),                  // signalling NaN
                             Soft::FromBits(~uint64_t(0), fields[2]),                            // largest
                             Soft::FromBits(kTop, fields[3]),                                    // smallest normal
                             Soft::FromBits(1, fields[4])};                                      // smallest
    return specials[below(std::size(specials))];
  }

  // One operand of `kind` (0..6), and a partner chosen to meet it.
  Soft of(int kind) {
    switch (kind) {
      case 0:
        return converterValue();
      case 1:
        return normal(1, 32766);
      case 2:
        return shortSignificand();
      case 3:
        return carrying();
      case 4:
        return extreme();
      case 5:
        return nearDoubleTie();
      default:
        return below(4) ? normal(16383 - 70, 16383 + 70) : special();
    }
  }
  Soft partner(int kind, Soft a) {
    if (kind == 2 && coin()) {
      // The addend of a tie: half a unit of a's last place (or just off it, or with
      // a tail only the sticky bit sees), so a sum or difference lands exactly
      // between two neighbours or just beside the middle.
      const int field = (a.signExponent() & 0x7FFF) - 66 + int(below(5));
      const uint64_t tails[] = {0, bits() >> 40, 1 + below(3), kTop >> 1};
      const uint64_t tail = tails[below(4)];
      if (field > 0) return Soft::FromBits(kTop | tail, withSign(field));
    }
    if (kind == 6 && (a.signExponent() & 0x7FFF) == 0x7FFF && coin())  // the same NaN or infinity, either sign
      return Soft::FromBits(a.significand(), uint16_t(a.signExponent() ^ (coin() ? 0x8000 : 0)));
    if (kind == 3 && coin()) return Soft::FromBits(kTop, withSign((a.signExponent() & 0x7FFF) - 63));
    return of(kind);
  }

 private:
  Soft converterValueLeaf() {
    const double whole = double(int64_t(below(1100)) - 400);
    return Soft(whole + double(bits() >> 11) / 0x1p53);
  }
  // `field` with a random sign.
  uint16_t withSign(int field) { return uint16_t(field | (coin() ? 0x8000 : 0)); }

  std::mt19937_64 random_;
};

constexpr int kKinds = 7;
const char* const kKindNames[kKinds] = {"converter values", "random", "short significands", "carries",
                                        "tiny and huge", "near double ties", "specials"};

// Everything one operand pair yields, as bits.
struct Results {
  std::array<Soft, 6> arithmetic;  // + - * /, a and a / b rounded to integers
  std::array<uint64_t, 6> stored;  // the two operands and the four results as doubles
  unsigned comparisons;            // == < > <= >= as bits
};

Results Compute(Soft a, Soft b) {
  Results r;
  r.arithmetic = {a + b, a - b, a * b, a / b, nearbyint(a), nearbyint(a / b)};
  r.stored[0] = std::bit_cast<uint64_t>(double(a));
  r.stored[1] = std::bit_cast<uint64_t>(double(b));
  for (int i = 0; i < 4; ++i) r.stored[size_t(2 + i)] = std::bit_cast<uint64_t>(double(r.arithmetic[size_t(i)]));
  r.comparisons = unsigned(a == b) | unsigned(a < b) << 1 | unsigned(a > b) << 2 | unsigned(a <= b) << 3 |
                  unsigned(a >= b) << 4;
  return r;
}

class Digest {
 public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001b3u;
  }
  void add(Soft v) {
    add(v.significand());
    add(v.signExponent());
  }
  void add(const Results& r) {
    for (const Soft v : r.arithmetic) add(v);
    for (const uint64_t v : r.stored) add(v);
    add(r.comparisons);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325u;
};

// The digest of the pairs below, as the x87 unit computes them.
constexpr int kDigestPairs = 20000;
constexpr uint64_t kRecordedDigest = 0x15379e784b07c354u;

template <class Compute>
uint64_t PairDigest(Compute compute) {
  Digest digest;
  for (int kind = 0; kind < kKinds; ++kind) {
    Operands operands(uint64_t(kind) + 1);
    for (int i = 0; i < kDigestPairs; ++i) {
      const Soft a = operands.of(kind), b = operands.partner(kind, a);
      digest.add(compute(a, b));
    }
  }
  return digest.value();
}

TEST(SoftExtended, ResultsMatchTheRecordedX87Digest) {
  EXPECT_EQ(PairDigest(Compute), kRecordedDigest) << std::hex << PairDigest(Compute);
}

TEST(SoftExtended, IntegersAndDoublesConvertExactly) {
  EXPECT_EQ(double(Soft(-7)), -7.0);
  EXPECT_EQ(double(Soft(uint64_t(1) << 63) - Soft(1)), 0x1p63);  // 2^63 - 1 in 64 bits, stored to double
  EXPECT_EQ(Soft(std::numeric_limits<int64_t>::min()).signExponent(), 0x8000 | (16383 + 63));
  EXPECT_EQ(Soft(0x1p-1074).signExponent(), 16383 - 1074);
  EXPECT_EQ(double(Soft(0x1.fffffffffffffp+1023) * Soft(2)) , std::numeric_limits<double>::infinity());
  EXPECT_TRUE(Soft(0.0) == Soft(-0.0));
  EXPECT_FALSE(Soft(std::numeric_limits<double>::quiet_NaN()) == Soft(std::numeric_limits<double>::quiet_NaN()));
}

#if defined(__x86_64__)

long double Hardware(Soft v) {
  long double h = 0;
  const uint64_t m = v.significand();
  const uint16_t se = v.signExponent();
  std::memcpy(reinterpret_cast<char*>(&h), &m, 8);
  std::memcpy(reinterpret_cast<char*>(&h) + 8, &se, 2);
  return h;
}

Soft FromHardware(long double h) {
  uint64_t m = 0;
  uint16_t se = 0;
  std::memcpy(&m, reinterpret_cast<const char*>(&h), 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&h) + 8, 2);
  return Soft::FromBits(m, se);
}

Results HardwareCompute(Soft sa, Soft sb) {
  const long double a = Hardware(sa), b = Hardware(sb);
  Results r;
  const long double sums[] = {a + b, a - b, a * b, a / b, __builtin_nearbyintl(a), __builtin_nearbyintl(a / b)};
  for (int i = 0; i < 6; ++i) r.arithmetic[size_t(i)] = FromHardware(sums[i]);
  r.stored[0] = std::bit_cast<uint64_t>(double(a));
  r.stored[1] = std::bit_cast<uint64_t>(double(b));
  for (int i = 0; i < 4; ++i) r.stored[size_t(2 + i)] = std::bit_cast<uint64_t>(double(sums[i]));
  r.comparisons = unsigned(a == b) | unsigned(a < b) << 1 | unsigned(a > b) << 2 | unsigned(a <= b) << 3 |
                  unsigned(a >= b) << 4;
  return r;
}

std::string Show(Soft v) {
  char text[48];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, unsigned(v.signExponent()), v.significand());
  return text;
}

bool Same(Soft a, Soft b) { return a.significand() == b.significand() && a.signExponent() == b.signExponent(); }

int PairsOfEachKind() {
  const char* text = std::getenv("TAVLIN_EXTENDED_PAIRS");
  return text ? std::atoi(text) : 150000;
}

TEST(SoftExtended, TheRecordedDigestIsTheX87Units) { EXPECT_EQ(PairDigest(HardwareCompute), kRecordedDigest); }

TEST(SoftExtended, EveryOperationGivesTheX87UnitsBits) {
  const int pairs = PairsOfEachKind();
  static const char* const kOperations[] = {"+", "-", "*", "/", "nearbyint(a)", "nearbyint(a / b)"};
  for (int kind = 0; kind < kKinds; ++kind) {
    SCOPED_TRACE(kKindNames[kind]);
    Operands operands(uint64_t(kind) + 1000);
    int mismatches = 0;
    for (int i = 0; i < pairs && mismatches < 10; ++i) {
      const Soft a = operands.of(kind), b = operands.partner(kind, a);
      const Results soft = Compute(a, b), hard = HardwareCompute(a, b);
      const std::string pair = Show(a) + " and " + Show(b);
      for (size_t k = 0; k < soft.arithmetic.size(); ++k)
        if (!Same(soft.arithmetic[k], hard.arithmetic[k])) {
          ++mismatches;
          ADD_FAILURE() << pair << " " << kOperations[k] << ": " << Show(soft.arithmetic[k]) << ", x87 "
                        << Show(hard.arithmetic[k]);
        }
      for (size_t k = 0; k < soft.stored.size(); ++k)
        if (soft.stored[k] != hard.stored[k]) {
          ++mismatches;
          ADD_FAILURE() << pair << " stored value " << k << ": " << std::hex << soft.stored[k] << ", x87 "
                        << hard.stored[k];
        }
      if (soft.comparisons != hard.comparisons) {
        ++mismatches;
        ADD_FAILURE() << pair << " comparisons " << soft.comparisons << ", x87 " << hard.comparisons;
      }
    }
  }
}

TEST(SoftExtended, ConstructionGivesTheX87UnitsBits) {
  Operands operands(77);
  const int count = PairsOfEachKind() * 4;
  int mismatches = 0;
  for (int i = 0; i < count && mismatches < 10; ++i) {
    // Doubles of every class (a random exponent field hits denormals, infinities and NaNs
    // often enough when drawn from a few), and integers of every size.
    uint64_t bits = operands.bits();
    if (operands.below(4) == 0) bits = (bits & ~(uint64_t(0x7FF) << 52)) | (operands.coin() ? 0 : uint64_t(0x7FF) << 52);
    const double d = std::bit_cast<double>(bits);
    const int64_t n = int64_t(operands.bits()) >> operands.below(64);
    const uint64_t u = operands.bits() >> operands.below(64);
    const Soft values[] = {Soft(d), Soft(n), Soft(u), Soft(int(n))};
    const long double expected[] = {d, static_cast<long double>(n), static_cast<long double>(u),
                                    static_cast<long double>(int(n))};
    for (size_t k = 0; k < std::size(values); ++k)
      if (!Same(values[k], FromHardware(expected[k]))) {
        ++mismatches;
        ADD_FAILURE() << "value " << k << " from " << std::hex << bits << " / " << n << " / " << u << ": "
                      << Show(values[k]) << ", x87 " << Show(FromHardware(expected[k]));
      }
  }
}

#endif

}  // namespace
}  // namespace tavlin
