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
#include <cstdint>
#include <cstring>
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
// A relative 2^-60 either side of the exact value: 8 units in the last place.
constexpr long kTieBand = 60;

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

// The principal stresses S1 ≥ S2 ≥ S3 of the state's exact values.
std::array<Big, 3> ExactRoots(const SpaceInputs& in) {
  const Big sx(in.sigmaX), sy(in.sigmaY), sz(in.sigmaZ), txy(in.tauXY), tyz(in.tauYZ), tzx(in.tauZX);
  const Big i1 = sx + sy + sz;
  const Big i2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
  const Big i3 = sx * sy * sz + txy * tyz * tzx * 2 - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
  const Big p = i1 / 3;
  const Big j2 = i1 * i1 / 3 - i2;
  const Big j3 = i1 * i1 * i1 * 2 / 27 - i1 * i2 / 3 + i3;
  std::array<Big, 3> roots{p, p, p};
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
    roots[k] = p + q * 2 * cosine;
  }
  if (roots[0] < roots[1]) std::swap(roots[0], roots[1]);
  if (roots[1] < roots[2]) std::swap(roots[1], roots[2]);
  if (roots[0] < roots[1]) std::swap(roots[0], roots[1]);
  return roots;
}

// Every quantity but the direction cosines, as the exact solution prints it.
void ExpectEveryDigit(const SpaceTexts& texts, const std::string& trace) {
  const SpaceFigures f = SolveSpaceFigures(texts);
  ASSERT_TRUE(f.complete) << trace;
  const std::array<Big, 3> s = ExactRoots(f.inputs);
  const Big sx(f.inputs.sigmaX), sy(f.inputs.sigmaY), sz(f.inputs.sigmaZ);
  const Big txy(f.inputs.tauXY), tyz(f.inputs.tauYZ), tzx(f.inputs.tauZX);
  const Big i1 = sx + sy + sz;
  const Big squares = (s[0] - s[1]) * (s[0] - s[1]) + (s[1] - s[2]) * (s[1] - s[2]) + (s[2] - s[0]) * (s[2] - s[0]);
  const Big nu(f.inputs.nu), k(f.inputs.k);
  // The differences of the roots (T12, T23, T13, Toct, Seq(III), Seq(IV))
  // are known to a few units in the last place of the largest of them,
  // T13·2: the gap of two close roots cannot be known better than the roots.
  const Big spread = s[0] - s[2];
  const Big none;
  const std::tuple<Q, Big, const Big*> expected[] = {
      {Q::I1, i1, &none},
      {Q::I2, sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx, &none},
      {Q::I3, sx * sy * sz + txy * tyz * tzx * 2 - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy, &none},
      {Q::S1, s[0], &none}, {Q::S2, s[1], &none}, {Q::S3, s[2], &none},
      {Q::T12, (s[0] - s[1]) / 2, &spread}, {Q::T23, (s[1] - s[2]) / 2, &spread}, {Q::T13, (s[0] - s[2]) / 2, &spread},
      {Q::Soct, i1 / 3, &none}, {Q::Toct, Sqrt(squares) / 3, &spread},
      {Q::SeqI, s[0], &none}, {Q::SeqII, s[0] - nu * (s[1] + s[2]), &none}, {Q::SeqIII, s[0] - s[2], &spread},
      {Q::SeqIV, Sqrt(squares / 2), &spread}, {Q::SeqM, s[0] - k * s[2], &none},
  };
  for (const auto& [quantity, exact, scale] : expected) {
    // An exact value within a few units in the last place (of itself, or of
    // its scale) of a rounding boundary of the 15 digits may print either
    // way: the extended arithmetic cannot place it on one side. Everywhere
    // else one text is right.
    Big band;
    mpfr_abs(band.get(), exact.get(), MPFR_RNDN);
    if (band < *scale) mpfr_abs(band.get(), scale->get(), MPFR_RNDN);
    mpfr_mul_2si(band.get(), band.get(), -kTieBand, MPFR_RNDN);
    const Big below = exact - band, above = exact + band;
    const std::string printed = *f[quantity];
    if (printed != below.Printed() && printed != above.Printed()) {
      ADD_FAILURE() << SpaceQuantityName(quantity) << " of " << trace << ": printed " << printed << ", exact "
                    << exact.Printed();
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
// and states with two roots close together.
enum class Kind { kWhole, kDecimal, kLargeMean, kNearDouble };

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
  static const char* const kNames[] = {"WholeNumbers", "Decimals", "LargeMeanStress", "NearADoubleRoot"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryPrintedDigit,
                         ::testing::Values(Kind::kWhole, Kind::kDecimal, Kind::kLargeMean, Kind::kNearDouble),
                         KindName);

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
