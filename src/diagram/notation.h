// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names the picture gives the report's quantities, in a language. The
// default picture writes the course's names (Bn, Tn, B1, B2, alfa1, alfa2,
// T(max/min), Bsr, tg); the English one writes those of English textbooks,
// as the English report does, so that a legend line reads like the report
// line it repeats:
//   InNotation("N (Bn(37); Tn(37))", kEnglish)      → "N (σn(37); τn(37))"
//   InNotation("tg(alfa1) = τxy / (B1 − σy)", kEnglish)
//                                                   → "tan(θp1) = τxy / (σ1 − σy)"
//   InNotation("R: T(max/min) = 9.2", kEnglish)     → "R: τmax = 9.2"
//   InNotation(anything, kBulgarian)                → anything, unchanged
// A further language (a catalogue file of its own) writes English's notation
// too: its file words the picture, the symbols are the textbooks'.
// A name is replaced only as a whole word ("Bsr" yes, "xBsr" or "B12" no);
// the state in space's S1, T13, Seq(…) stay, being Latin already.

#include <string>

#include "core/presentation.h"

namespace veltara::diagram {

std::string InNotation(std::string text, Language language);

}  // namespace veltara::diagram
