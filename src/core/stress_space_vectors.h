// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 3-vectors of the state in space's directions (internal to the core): the
// cross product, the largest component, a unit vector and the normals to one,
// in either arithmetic, each operation in the order written.

#include <initializer_list>

#include "core/extended.h"
#include "core/stress_space_numbers.h"

namespace veltara::space {

template <class Number>
struct Vector {
  Number x, y, z;
};

template <class Number>
Vector<Number> Cross(const Vector<Number>& a, const Vector<Number>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The largest magnitude of the three components.
template <class Number>
Number LargestMagnitude(const Vector<Number>& v) {
  return LargestMagnitude(v.x, v.y, v.z);
}

// v of length 1, its largest component positive (the first of equal ones).
// v is first divided by its largest component, so that the squares neither
// overflow nor underflow; v must not be 0.
template <class Number>
Vector<Number> Unit(Vector<Number> v) {
  const Number largest = LargestMagnitude(v);
  v = {v.x / largest, v.y / largest, v.z / largest};
  const Number length = Sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
  v = {v.x / length, v.y / length, v.z / length};
  // A cosine below a few units in the last place of 1 is the rounding of
  // σ − S·I, not a direction: it is 0.
  for (Number* c : {&v.x, &v.y, &v.z}) {
    if (!Less(Number(kRepeatShare), Abs(*c))) *c = Number(0);
  }
  const Number& lead = Less(Abs(v.x), Abs(v.y)) ? (Less(Abs(v.y), Abs(v.z)) ? v.z : v.y)
                                                 : (Less(Abs(v.x), Abs(v.z)) ? v.z : v.x);
  if (Less(lead, Number(0))) v = {-v.x, -v.y, -v.z};
  return v;
}

// Any unit vector normal to the unit vector v: v × the axis along which v
// is shortest.
template <class Number>
Vector<Number> NormalTo(const Vector<Number>& v) {
  Vector<Number> axis{Number(1), Number(0), Number(0)};
  if (Less(Abs(v.y), Abs(v.x)) && !Less(Abs(v.z), Abs(v.y))) axis = {Number(0), Number(1), Number(0)};
  else if (Less(Abs(v.z), Abs(v.x)) && Less(Abs(v.z), Abs(v.y))) axis = {Number(0), Number(0), Number(1)};
  return Unit(Cross(v, axis));
}

// The part of the unit vector v normal to the unit vector n, of length 1; any
// unit vector normal to n when v lies along it.
template <class Number>
Vector<Number> NormalPart(const Vector<Number>& v, const Vector<Number>& n) {
  const Number along = (v.x * n.x + v.y * n.y) + v.z * n.z;
  const Vector<Number> rest{v.x - along * n.x, v.y - along * n.y, v.z - along * n.z};
  if (Less(LargestMagnitude(rest), Number(kClosePairShare))) return NormalTo(n);
  return Unit(rest);
}

}  // namespace veltara::space
