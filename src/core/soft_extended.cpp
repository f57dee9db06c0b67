// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/soft_extended.h"

namespace veltara {
namespace {
// One status word per thread, as every thread has its own FPU state. The
// initial-exec model makes each access a single load from the thread
// pointer, even in the position-independent core.
thread_local std::uint16_t tFlags __attribute__((tls_model("initial-exec"))) = 0;
}  // namespace

std::uint16_t SoftFlags() { return tFlags; }
void ClearSoftFlags() { tFlags = 0; }
void soft::detail::RaiseFlags(std::uint16_t flags) { tFlags |= flags; }

}  // namespace veltara
