// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Debian's emscripten (3.1.6) ships a libc++ from before std::bit_cast. The
// compiler has the builtin the standard one is made of, so the browser build
// gets the same function under the same name; every other build uses its
// library's own.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
