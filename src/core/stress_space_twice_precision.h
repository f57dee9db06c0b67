// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers in twice the extended precision, for the state in space (internal
// to the core): exact sums and products (TwoSum, TwoProduct) and the pair
// hi + lo with its sum and products, in either arithmetic, each operation in
// the order written.

#include <array>

#include "core/real.h"

namespace veltara::space {

// a + b as the rounded sum and its exact error (Knuth's TwoSum).
template <class Number>
std::array<Number, 2> TwoSum(Number a, Number b) {
  const Number sum = a + b;
  const Number bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a · b as the rounded product and its exact error (Dekker's TwoProduct):
// each factor split into halves of 32 bits by Veltkamp's 2^32 + 1, whose
// products are exact in 64 bits.
template <class Number>
std::array<Number, 2> TwoProduct(Number a, Number b) {
  const Number kSplitter = FromParts(0x100000001, 0);
  const auto split = [&kSplitter](Number x) {
    const Number c = x * kSplitter;
    const Number high = c - (c - x);
    return std::array<Number, 2>{high, x - high};
  };
  const Number product = a * b;
  const auto [ah, al] = split(a);
  const auto [bh, bl] = split(b);
  return {product, (((ah * bh - product) + ah * bl) + al * bh) + al * bl};
}

// A number in twice the precision: hi + lo, |lo| within half a unit in the
// last place of hi.
template <class Number>
struct Twice {
  Number hi, lo;
};

template <class Number>
Twice<Number> Add(const Twice<Number>& a, const Twice<Number>& b) {
  const auto [sum, error] = TwoSum(a.hi, b.hi);
  const auto [hi, lo] = TwoSum(sum, error + (a.lo + b.lo));
  return {hi, lo};
}
template <class Number>
Twice<Number> Negated(const Twice<Number>& a) {
  return {-a.hi, -a.lo};
}
template <class Number>
Twice<Number> Product(const Number& a, const Number& b) {
  const auto [hi, lo] = TwoProduct(a, b);
  return {hi, lo};
}
template <class Number>
Twice<Number> Product(const Number& a, const Twice<Number>& b) {
  const auto [hi, lo] = TwoProduct(a, b.hi);
  return Add(Twice<Number>{hi, lo}, Twice<Number>{a * b.lo, Number(0)});
}
template <class Number>
Twice<Number> Product(const Twice<Number>& a, const Twice<Number>& b) {
  const auto [hi, lo] = TwoProduct(a.hi, b.hi);
  return Add(Twice<Number>{hi, lo}, Twice<Number>{a.hi * b.lo + a.lo * b.hi, Number(0)});
}

}  // namespace veltara::space
