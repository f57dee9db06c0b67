// SPDX-License-Identifier: GPL-3.0-or-later
// Every printed digit of the state in space and the strength theories held
// to an independent solution in MPFR at 640 bits: the invariants of the
// state's exact values, the deviator's cubic solved by the trigonometric
// formula at that precision (near a double root the arccos keeps more than
// 300 bits), and each quantity rounded once to the nearest extended value
// and printed by the report's rule. The printed text must be that one.
#include <mpfr.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/report_writing.h"
#include "core/stress_space.h"
#include "real_value.h"

namespace veltara {
namespace {

using Q = SpaceQuantity;
constexpr mpfr_prec_t kPrecision = 640;
// A relative 2^-56 either side of the exact value: 128 units in the last
// place, and more than the report's first rounding, to 18 digits, can move a
// value before its second, to 15 (a value just past a tie of the 15 digits
// may print below it).
constexpr long kTieBand = 56;

class Big {
 public:
  Big() {
    mpfr_init2(v_, kPrecision);
    mpfr_set_zero(v_, 1);
  }
  explicit Big(Real x) : Big() {
    long double l;
    const ExtendedBits bits = BitsOf(x);
    std::memcpy(&l, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&l) + sizeof bits.significand, &bits.signAndExponent,
                sizeof bits.signAndExponent);
    mpfr_set_ld(v_, l, MPFR_RNDN);  // exact: 64 bits into 640
  }
  ~Big() { mpfr_clear(v_); }
  Big(const Big& other) : Big() { mpfr_set(v_, other.v_, MPFR_RNDN); }
  Big& operator=(const Big& other) {
    mpfr_set(v_, other.v_, MPFR_RNDN);
    return *this;
  }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

  friend Big operator+(const Big& a, const Big& b) { return Apply(mpfr_add, a, b); }
  friend Big operator-(const Big& a, const Big& b) { return Apply(mpfr_sub, a, b); }
  friend Big operator*(const Big& a, const Big& b) { return Apply(mpfr_mul, a, b); }
  friend Big operator/(const Big& a, const Big& b) { return Apply(mpfr_div, a, b); }
  friend Big operator*(const Big& a, long n) {
    Big r;
    mpfr_mul_si(r.v_, a.v_, n, MPFR_RNDN);
    return r;
  }
  friend Big operator/(const Big& a, long n) {
    Big r;
    mpfr_div_si(r.v_, a.v_, n, MPFR_RNDN);
    return r;
  }
  friend bool operator<(const Big& a, const Big& b) { return mpfr_less_p(a.v_, b.v_); }

  // The report's text of the extended value nearest this one.
  std::string Printed() const { return NumberToText(testing::R(mpfr_get_ld(v_, MPFR_RNDN))); }

 private:
  static Big Apply(int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), const Big& a, const Big& b) {
    Big r;
    operation(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }
  mpfr_t v_;
};

Big Sqrt(const Big& a) {
  Big r = a;
  mpfr_sqrt(r.get(), a.get(), MPFR_RNDN);
  return r;
}

// MPFR's widest exponent range while it lives: the exact invariants of a
// state at the ends of the extended range lie far beyond it (I3 of stresses
// of 1E1645, I2 of shears of 1E-4935), and other tests narrow MPFR's range
// to the extended one.
class WidestExponentRange {
 public:
  WidestExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  ~WidestExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  WidestExponentRange(const WidestExponentRange&) = delete;
  WidestExponentRange& operator=(const WidestExponentRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// The principal stresses S1 ≥ S2 ≥ S3 of the state's exact values, as the
// mean stress p and the deviator's roots: their differences from the latter,
// which a large mean stress cannot swamp.
struct ExactSolution {
  Big p;
  std::array<Big, 3> deviator;
  Big stress(int i) const { return p + deviator[i]; }
  Big difference(int i, int j) const { return deviator[i] - deviator[j]; }
};

ExactSolution ExactRoots(const SpaceInputs& in) {
  const Big sx(in.sigmaX), sy(in.sigmaY), sz(in.sigmaZ), txy(in.tauXY), tyz(in.tauYZ), tzx(in.tauZX);
  const Big i1 = sx + sy + sz;
  const Big i2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
  const Big i3 = sx * sy * sz + txy * tyz * tzx * 2 - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
  // The deviator's invariants from its own entries: through I1, I2 and I3 a
  // large mean stress would cancel even 640 bits away.
  const Big p = i1 / 3;
  const Big dx = sx - p, dy = sy - p, dz = sz - p;
  const Big j2 = (dx * dx + dy * dy + dz * dz) / 2 + txy * txy + tyz * tyz + tzx * tzx;
  const Big j3 = dx * dy * dz + txy * tyz * tzx * 2 - dx * tyz * tyz - dy * tzx * tzx - dz * txy * txy;
  ExactSolution roots{p, {Big(), Big(), Big()}};
  if (mpfr_zero_p(j2.get()) || mpfr_sgn(j2.get()) < 0) return roots;
  const Big q = Sqrt(j2 / 3);
  Big c = j3 / (q * q * q * 2);
  if (mpfr_cmp_si(c.get(), 1) > 0) mpfr_set_si(c.get(), 1, MPFR_RNDN);
  if (mpfr_cmp_si(c.get(), -1) < 0) mpfr_set_si(c.get(), -1, MPFR_RNDN);
  Big theta = c;
  mpfr_acos(theta.get(), c.get(), MPFR_RNDN);
  theta = theta / 3;
  Big third;
  mpfr_const_pi(third.get(), MPFR_RNDN);
  third = third * 2 / 3;
  const Big angles[3] = {theta, theta - third, theta + third};
  for (int k = 0; k < 3; ++k) {
    Big cosine = angles[k];
    mpfr_cos(cosine.get(), angles[k].get(), MPFR_RNDN);
    roots.deviator[k] = q * 2 * cosine;
  }
  std::array<Big, 3>& d = roots.deviator;
  if (d[0] < d[1]) std::swap(d[0], d[1]);
  if (d[1] < d[2]) std::swap(d[1], d[2]);
  if (d[0] < d[1]) std::swap(d[0], d[1]);
  return roots;
}

// Every quantity but the direction cosines, as the exact solution prints it.
// A state whose sections may fault names the quantity whose exact value lies
// beyond the extended range (2^16384 or more): the sections then fault, that
// quantity is not printed, and every one printed before the fault is exact.
void ExpectEveryDigit(const SpaceTexts& texts, const std::string& trace, std::optional<Q> beyondRange = {}) {
  const WidestExponentRange range;
  const SpaceFigures f = SolveSpaceFigures(texts);
  ASSERT_EQ(f.complete, !beyondRange) << trace;
  const ExactSolution exact = ExactRoots(f.inputs);
  const std::array<Big, 3> s{exact.stress(0), exact.stress(1), exact.stress(2)};
  const Big d12 = exact.difference(0, 1), d23 = exact.difference(1, 2), d13 = exact.difference(0, 2);
  const Big sx(f.inputs.sigmaX), sy(f.inputs.sigmaY), sz(f.inputs.sigmaZ);
  const Big txy(f.inputs.tauXY), tyz(f.inputs.tauYZ), tzx(f.inputs.tauZX);
  const Big i1 = sx + sy + sz;
  const Big squares = d12 * d12 + d23 * d23 + d13 * d13;
  const Big nu(f.inputs.nu), k(f.inputs.k);
  // The differences of the roots (T12, T23, T13, Toct, Seq(III), Seq(IV))
  // are known to a few units in the last place of the largest of them,
  // T13·2: the gap of two close roots cannot be known better than the roots.
  const Big spread = d13;
  // A principal stress is known to a few units in the last place of the
  // largest of them (a root 0 beside 100 is 0, not 1e-30), and one that
  // stands apart from the others to its own.
  Big size;
  mpfr_abs(size.get(), s[0].get(), MPFR_RNDN);
  if (size < s[2] || size < Big() - s[2]) mpfr_abs(size.get(), s[2].get(), MPFR_RNDN);
  // (The solution here, through the deviator, is itself no closer than a
  // few hundred bits below the largest root: a root 0 is that.)
  std::array<Big, 3> own{size, size, size};
  Big apart = size, floor = size;
  mpfr_mul_2si(apart.get(), apart.get(), -36, MPFR_RNDN);
  mpfr_mul_2si(floor.get(), floor.get(), -400, MPFR_RNDN);
  for (int i = 0; i < 3; ++i) {
    const bool alone = (i == 0 || apart < exact.difference(i - 1, i)) && (i == 2 || apart < exact.difference(i, i + 1));
    if (alone) mpfr_abs(own[i].get(), s[i].get(), MPFR_RNDN);
    if (own[i] < floor) own[i] = floor;
  }
  const Big none;
  const std::tuple<Q, Big, const Big*> expected[] = {
      {Q::I1, i1, &none},
      {Q::I2, sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx, &none},
      {Q::I3, sx * sy * sz + txy * tyz * tzx * 2 - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy, &none},
      {Q::S1, s[0], &own[0]}, {Q::S2, s[1], &own[1]}, {Q::S3, s[2], &own[2]},
      {Q::T12, d12 / 2, &spread}, {Q::T23, d23 / 2, &spread}, {Q::T13, d13 / 2, &spread},
      {Q::Soct, i1 / 3, &none}, {Q::Toct, Sqrt(squares) / 3, &spread},
      {Q::SeqI, s[0], &own[0]}, {Q::SeqII, (d12 + d13) * nu + s[0] * (Big(Real(1)) - nu * 2), &spread}, {Q::SeqIII, d13, &spread},
      {Q::SeqIV, Sqrt(squares / 2), &spread}, {Q::SeqM, d13 + (Big(Real(1)) - k) * s[2], &spread},
  };
  for (const auto& [quantity, exact, scale] : expected) {
    if (quantity == beyondRange) {
      EXPECT_FALSE(f.has(quantity)) << SpaceQuantityName(quantity) << " of " << trace;
      EXPECT_GT(mpfr_get_exp(exact.get()), 16384) << SpaceQuantityName(quantity) << " of " << trace
                                                   << " fits the extended range, yet the sections faulted";
    }
    if (!f.has(quantity)) {
      EXPECT_TRUE(beyondRange) << SpaceQuantityName(quantity) << " of " << trace << " is not printed";
      continue;
    }
    // Right: the printed digits are those of a value within a few units in
    // the last place (of the exact value, or of its scale) of the exact one,
    // that is within that band and half a unit of the 15th digit. Outside
    // the band's width, only the exact value's own digits pass.
    Big band;
    mpfr_abs(band.get(), exact.get(), MPFR_RNDN);
    if (band < *scale) mpfr_abs(band.get(), scale->get(), MPFR_RNDN);
    mpfr_mul_2si(band.get(), band.get(), -kTieBand, MPFR_RNDN);
    const std::string printed = *f[quantity];
    Big value;
    ASSERT_EQ(mpfr_set_str(value.get(), printed.c_str(), 10, MPFR_RNDN), 0) << printed;
    Big halfDigit;
    if (!mpfr_zero_p(value.get())) {
      Big magnitude;
      mpfr_abs(magnitude.get(), value.get(), MPFR_RNDN);
      mpfr_log10(magnitude.get(), magnitude.get(), MPFR_RNDN);
      const long exponent = mpfr_get_si(magnitude.get(), MPFR_RNDD) + 1;  // 10^(E−1) ≤ |value| < 10^E
      mpfr_set_si(halfDigit.get(), 10, MPFR_RNDN);
      mpfr_pow_si(halfDigit.get(), halfDigit.get(), exponent - 15, MPFR_RNDN);
      halfDigit = halfDigit / 2;
    } else {
      // Every value below the normal range prints as 0.
      mpfr_set_ui_2exp(halfDigit.get(), 1, -16382, MPFR_RNDN);
    }
    Big error = value - exact;
    mpfr_abs(error.get(), error.get(), MPFR_RNDN);
    if (band + halfDigit < error) {
      ADD_FAILURE() << SpaceQuantityName(quantity) << " of " << trace << ": printed " << printed << ", exact "
                    << exact.Printed() << " (off by " << mpfr_get_d(error.get(), MPFR_RNDN) << ", allowed "
                    << mpfr_get_d(band.get(), MPFR_RNDN) << " + " << mpfr_get_d(halfDigit.get(), MPFR_RNDN) << ")";
    }
  }
}

SpaceTexts Texts(const std::array<std::string, 6>& v) {
  SpaceTexts t;
  t.sigmaX = v[0], t.sigmaY = v[1], t.sigmaZ = v[2], t.tauXY = v[3], t.tauYZ = v[4], t.tauZX = v[5];
  return t;
}

std::string Trace(const SpaceTexts& t) {
  return t.sigmaX + " " + t.sigmaY + " " + t.sigmaZ + " " + t.tauXY + " " + t.tauYZ + " " + t.tauZX;
}

// The kinds of state a course sets, each from a fixed seed: whole numbers,
// decimals of one or two places, a large mean stress beside small stresses,
// states with two roots close together, and states whose stresses lie
// decades apart.
enum class Kind { kWhole, kDecimal, kLargeMean, kNearDouble, kGraded };

std::array<std::string, 6> RandomState(std::mt19937_64& random, Kind kind) {
  std::array<std::string, 6> v;
  const auto whole = [&random](int range) { return std::to_string(static_cast<int>(random() % (2 * range + 1)) - range); };
  const auto decimal = [&random] {
    const int value = static_cast<int>(random() % 40001) - 20000;
    return std::to_string(value / 100) + "." + std::to_string(std::abs(value % 100)).insert(0, std::abs(value % 100) < 10 ? "0" : "");
  };
  switch (kind) {
    case Kind::kWhole:
      for (auto& each : v) each = whole(300);
      break;
    case Kind::kDecimal:
      for (auto& each : v) each = decimal();
      break;
    case Kind::kLargeMean:
      for (int i = 0; i < 3; ++i) v[i] = std::to_string(1000000000LL + static_cast<int>(random() % 101) - 50);
      for (int i = 3; i < 6; ++i) v[i] = decimal();
      break;
    case Kind::kNearDouble: {
      // a diagonal state with two close values, turned by whole-number
      // shears that are small beside them.
      const long a = 1000 + static_cast<long>(random() % 1000);
      v = {std::to_string(a), std::to_string(a + 1 + static_cast<long>(random() % 3)), whole(3000), whole(2),
           whole(2), whole(2)};
      for (int i = 3; i < 6; ++i) {
        if (v[i] == "0") v[i] = "1";
      }
      break;
    }
    case Kind::kGraded: {
      // normal stresses up to 30 decades apart, shears of the smaller ones'
      // size: a root far below the largest is still printed to its own digits.
      const auto scaled = [&random, &whole](int low, int high) {
        return whole(999) + "e" + std::to_string(low + static_cast<int>(random() % (high - low + 1)));
      };
      v = {scaled(10, 30), scaled(-5, 5), scaled(-30, -10), scaled(-30, -10), scaled(-30, -10), scaled(-8, 2)};
      break;
    }
  }
  return v;
}

class EveryPrintedDigit : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryPrintedDigit, IsTheExactSolutions) {
  std::mt19937_64 random(static_cast<unsigned>(GetParam()) + 100);
  for (int i = 0; i < 1500; ++i) {
    SpaceTexts texts = Texts(RandomState(random, GetParam()));
    texts.nu = "0.3";
    texts.k = "0.8";
    ExpectEveryDigit(texts, Trace(texts));
    if (HasFailure()) return;
  }
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  static const char* const kNames[] = {"WholeNumbers", "Decimals", "LargeMeanStress", "NearADoubleRoot", "Graded"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryPrintedDigit,
                         ::testing::Values(Kind::kWhole, Kind::kDecimal, Kind::kLargeMean, Kind::kNearDouble, Kind::kGraded),
                         KindName);

// States the fuzzer and the worked examples found hard: two roots 6 apart
// beside a billion, a huge mean stress beside a shear, the textbook's.
TEST(EveryPrintedDigit, OfHardStates) {
  for (const std::array<std::string, 6>& state : std::vector<std::array<std::string, 6>>{
           {"1000000001", "999999999", "1855638016", "3", "2050", "13828096e-4940"},
           {"1000000001", "999999999", "1000000000", "3", "2", "1"},
           {"1e300", "1e300", "1e300", "1", "2", "3"},
           {"100", "20", "0", "-20", "0", "0"},
           {"1", "1", "5", "-3", "-1", "1"},
           {"1319", "1322", "-2313", "1", "-1", "-1"},
           // A pair 1e-1560 apart beside 1.7e1528, and pairs 2^-40 and 2^-20
           // apart: beyond Newton's steps from the arccos's start.
           {"16711678e1521", "-345e-4940", "344e-4940", "0", "1e-1560", "2097152e-4940"},
           {"1099511627776", "1099511627777", "0", "1", "1", "1"},
           {"1048576", "1048577", "-3", "0.5", "0.25", "0.125"},
           // Two roots a millionth of the largest apart, or below it: the
           // rounded deviator's trace, left out of its cubic, moved them.
           {"1e-1560", "3e-1560", "2752514e-1560", "1e-1560", "1e-1560", "1e-4940"},
           {"1e-1560", "128e-2691", "-1698037888e-1560", "90e-1560", "16777216e-4940", "1e-1560"}}) {
    SpaceTexts texts = Texts(state);
    ExpectEveryDigit(texts, Trace(texts));
  }
}

// States at the ends of the extended range: tiny normal stresses (denormal,
// or near the smallest normal) beside large shears, and large normal
// stresses beside tiny shears. Each solves to the exact digits, or faults
// only where a printed quantity itself leaves the range.
struct ExtremeRow {
  const char* name;
  std::array<std::string, 6> state;
  std::optional<Q> beyondRange = std::nullopt;
};
void PrintTo(const ExtremeRow& row, std::ostream* out) { *out << row.name; }

class ExtremeRanges : public ::testing::TestWithParam<ExtremeRow> {};

TEST_P(ExtremeRanges, SolveExactlyOrFaultOnlyBeyondTheRange) {
  const SpaceTexts texts = Texts(GetParam().state);
  ExpectEveryDigit(texts, Trace(texts), GetParam().beyondRange);
  EXPECT_EQ(BuildSpaceSections(texts), detail::BuildSpaceSectionsStepByStep(texts));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeRanges,
    ::testing::Values(
        // The fuzzer's finding: three equal shears give the double root
        // −τ, −τ, whose slope is only the rounded trace of the tiny normal
        // stresses (1E-3712 in the scaled deviator); Newton's step from
        // there overflowed.
        ExtremeRow{"TinyNormalsBesideEqualShears",
                   {"100e-4940", "337969152e-4940", "989855744e-4940", "1616928864e-1248", "1616928864e-1248",
                    "1616928864e-1248"}},
        ExtremeRow{"EqualShearsAlone", {"0", "0", "0", "1616928864e-1248", "1616928864e-1248", "1616928864e-1248"}},
        ExtremeRow{"TinyNormalsBesideNegativeEqualShears",
                   {"100e-4940", "337969152e-4940", "989855744e-4940", "-1616928864e-1248", "-1616928864e-1248",
                    "-1616928864e-1248"}},
        ExtremeRow{"DenormalNormalsBesideUnitShears", {"1e-4945", "2e-4945", "-3e-4945", "1", "1", "1"}},
        ExtremeRow{"TinyNormalsBesideHugeEqualShears", {"-1e-4933", "2e-4933", "1e-4933", "1e1640", "1e1640", "1e1640"}},
        ExtremeRow{"TinyNormalsBesideHugeShears", {"3e-4935", "-2e-4935", "1e-4935", "1e1600", "2e1600", "3e1600"}},
        ExtremeRow{"TinyNormalsBesideTwoShears", {"1e-4940", "-1e-4940", "0", "1e1000", "1e1000", "0"}},
        ExtremeRow{"SmallNormalsBesideLargeShears", {"1e-1500", "2e-1500", "3e-1500", "1e1499", "1e1499", "1e1499"}},
        // I3 = 2τ³ and I2 = −3τ² beyond the range: nothing after the inputs.
        ExtremeRow{"TinyNormalsBesideShearsWhoseCubeOverflows",
                   {"3e-4935", "-2e-4935", "1e-4935", "1e1645", "1e1645", "1e1645"}, Q::I3},
        ExtremeRow{"TinyNormalsBesideShearsWhoseSquareOverflows",
                   {"3e-4935", "-2e-4935", "1e-4935", "1e2470", "1e2470", "1e2470"}, Q::I2},
        ExtremeRow{"HugeNormalsBesideDenormalShears",
                   {"1e1640", "2e1640", "3e1640", "1e-4940", "1e-4940", "1e-4940"}},
        // Three equal normal stresses: the roots are one, their differences
        // (T13 = 1.5E-4930) come from the tiny shears alone.
        ExtremeRow{"HugeEqualNormalsBesideTinyShears",
                   {"1e1640", "1e1640", "1e1640", "1e-4930", "1e-4930", "1e-4930"}},
        ExtremeRow{"HugeDoubleRootBesideTinyShears", {"1e1600", "1e1600", "-1e1600", "1e-4000", "2e-4000", "0"}},
        ExtremeRow{"TheFindingsScalesSwapped",
                   {"-1616928864e1240", "-337969152e1240", "-989855744e1240", "100e-4940", "100e-4940", "100e-4940"}},
        ExtremeRow{"LargeNormalsBesideSmallShears", {"1e1499", "-2e1499", "5e1498", "1e-1500", "-1e-1500", "1e-1500"}},
        // Differences of 1E2470, whose squares leave the range where Toct
        // and Seq(IV) do not, and of 3E-4930, whose squares are 0.
        ExtremeRow{"HugeNormalBesideUnitShears", {"1e2470", "0", "0", "1", "1", "1"}},
        ExtremeRow{"HugeNormalAlone", {"1e4932", "0", "0", "0", "0", "0"}},
        ExtremeRow{"TinyShearsAlone", {"0", "0", "0", "-3e-4930", "0", "0"}},
        // A stress near the range's end, whose deviator 3σ − I1 and sums
        // I1 + 3·S would leave it; beside a second such stress I2 does.
        ExtremeRow{"AStressNearTheRangesEndBesideUnitShears", {"1e4932", "0", "0", "1", "1", "1"}},
        ExtremeRow{"AFreeStressNearTheRangesEnd", {"1e4932", "0", "0", "0", "1", "0"}},
        ExtremeRow{"ANegativeStressNearTheRangesEnd", {"-1.1e4932", "0", "0", "1", "-1", "1"}},
        ExtremeRow{"TwoStressesNearTheRangesEnd", {"1e4932", "1", "2", "1", "1", "1"}, Q::I2},
        ExtremeRow{"HugeNormalsWithAZeroBesideTinyShears", {"1e1645", "2e1645", "0", "1e-4940", "1e-4940", "1e-4940"}},
        ExtremeRow{"HugeNormalsWhoseCubeOverflows", {"1e1645", "1e1645", "1e1645", "1e-4940", "1e-4940", "1e-4940"},
                   Q::I3}),
    [](const auto& info) { return std::string(info.param.name); });

// The arccos the sections use, built from the square root and arctangent:
// within a few units in the last place of the exact value, and exact at the
// ends, in both arithmetics.
TEST(ArcCos, StaysWithinAFewUnitsInTheLastPlace) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    // Uniform in [−1, 1], and crowded towards both ends.
    long double x = static_cast<long double>(random() % (1ULL << 62)) / 0x1p61L - 1;
    if (i % 3 == 1) x = 1 - std::ldexp(1.0L, -static_cast<int>(random() % 64));
    if (i % 3 == 2) x = -1 + std::ldexp(1.0L, -static_cast<int>(random() % 64));
    const Real computed = writing::ArcCos(Extended(testing::R(x))).value();
    Big exact(testing::R(x));
    mpfr_acos(exact.get(), exact.get(), MPFR_RNDN);
    Big error = Big(computed) - exact;
    mpfr_abs(error.get(), error.get(), MPFR_RNDN);
    Big ulp;
    mpfr_set_ui_2exp(ulp.get(), 4, mpfr_get_exp(exact.get()) - 64, MPFR_RNDN);  // 4 units in the last place
    EXPECT_FALSE(ulp < error) << static_cast<double>(x);
  }
  EXPECT_EQ(writing::ArcCos(Extended(1)).value(), Real(0));
  EXPECT_EQ(writing::ArcCos(Extended(-1)).value(), kReportPi);
}

}  // namespace
}  // namespace veltara
