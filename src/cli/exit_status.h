// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// veltara-report's exit statuses, as --help lists them; the larger ones are
// the BSD sysexits values that scripts already know.

namespace veltara::cli {

inline constexpr int kExitComplete = 0;
inline constexpr int kExitFault = 1;        // a calculation fault, a wrong answer
inline constexpr int kExitBadValue = 2;     // a value or faculty number that gives no exercise
inline constexpr int kExitUsage = 64;
inline constexpr int kExitDataError = 65;   // a class file larger than any class
inline constexpr int kExitNoInput = 66;
inline constexpr int kExitUnavailable = 69;
inline constexpr int kExitOsError = 71;     // out of memory
inline constexpr int kExitCannotCreate = 73;
inline constexpr int kExitIoError = 74;

}  // namespace veltara::cli
