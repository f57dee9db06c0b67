// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the teacher's printed documents (the exercise sheets and the
// booklet of solutions), said once for every maker of them: the drawing
// module's PDF and the teacher's page lay them out, each in its own way, from
// these texts alone, all from the core's catalogue (core/texts.h), in the
// document's language: by default Bulgarian in Cyrillic with its Latin
// transliteration in brackets, as the rest of the program writes both.
//
//   StudentHeading({.facultyNumber = "30861", .name = "Иван"})  → "Иван"
//   StudentHeading({.facultyNumber = "30861"})                   → "30861"
//   FacultyNumberLine(entry)   → "Факултетен номер (Fakulteten nomer): 30861"
//   FacultyNumberLine(entry, Language::kEnglish) → "Faculty number: 30861"
//   ValueTexts({"8", "12.6", "4", "37"}) → {"σx = 8", "σy = 12.6", "τxy = 4", "α = 37"}

#include <array>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/texts.h"
#include "teacher/roster.h"
#include "teacher/roster_plan.h"

namespace veltara::teacher {

// The top line of a student's page: the name, or the faculty number when the
// roster gives no name.
std::string StudentHeading(const RosterEntry& entry);

std::string FacultyNumberLine(const RosterEntry& entry, Language language = Language::kBulgarian);

// σx, σy, τxy and α as the derivation prints them.
std::array<std::string, 4> ValueTexts(const InitialValues& values);

// The document's title: "Задачи (Zada4i)" or "Решения (Re6eniq)" ("Tasks",
// "Solutions" in English), then ": " and the roster's name when there is one.
std::string DocumentTitle(RosterDocument document, const std::string& rosterName,
                          Language language = Language::kBulgarian);

// A task of the sheet, as many lines as the language writes it in: the
// Bulgarian heading and its Latin transliteration, or the English one.
std::vector<std::string> TaskLines(const SectionHeading& task, Language language = Language::kBulgarian);

// The lines that say a faculty number cannot be used: the Bulgarian and its
// Latin transliteration, or the English one.
std::vector<std::string> FacultyNumberFaultLines(Language language = Language::kBulgarian);

}  // namespace veltara::teacher
