// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's page (teacher.html) asks of the core, as JSON texts the
// page only shows: the same teacher library the command line uses, so the
// page's sheets hold the command line's numbers and its grades file is the
// command line's, byte for byte.
//
//   roster bytes ─ RosterDocumentJson ─▶ one page per roster line: the sheet or the
//                                        solution (report lines and diagram SVG),
//                                        or why the line gives none
//   answers bytes + options ─ GradeAnswersJson ─▶ the grades CSV, the unmatched CSV
//                                        and the class's figures, or an error

#include <string>

#include "core/presentation.h"

namespace veltara::web {

// The texts are the files' bytes as read, for the core to decide their
// encoding. Every text the core gives is in `language`: by default Bulgarian
// with its Latin transliteration, in English when asked (the page's switch).
//
// {error: text | null (a UTF-16 file, or a bad variant field), field:
//   "RosterVariant" | null, notice: text | null (a file read as
//   Windows-1251), usable: N, pages: [{line, name, facultyNumber, variant: N,
//   variantLine: "Вариант 3 (Variant 3)" | null (variant 0), fault: text |
//   null, values: [σx, σy, τxy, α], tasks: [{cyrillic, latin, english, lines:
//   [the task's lines in the language]}] (sheets), lines: [report lines] and
//   svg (solutions)}]}, every text in `language`.
// `variant` is the page's variant field as typed (ParseVariantField: empty
// for 0), for the lines that name none of their own; one that holds no
// variant gives its error, with `field` its id, and no pages.
std::string RosterDocumentJson(const std::string& rosterText, bool solutions, const std::string& variant = {},
                               Language language = Language::kBulgarian);

// The page's fields as typed. Their numbers take either decimal mark, and
// the points' entries are parted by ';' in a text that holds one
// ("Bn=2; T=0,5"); the rules are the command line's (teacher/grading.h).
struct GradeOptions {
  std::string map;                    // as --map takes it; empty for none
  std::string points;                 // as --points takes it; empty for 1 each
  std::string followOnCredit = "0.5"; // a share from 0 to 1
  Language language = Language::kBulgarian;  // --language en: the feedback, the reasons and the messages
  std::string variant;                       // as --variant takes it, blanks allowed; empty for 0
};

// {error: text | null, notice: text | null (as the roster's), field:
//   "Points" | "FollowOnCredit" | "ColumnMap" | "GradesVariant" | null, grades: CSV,
//   unmatched: CSV, statistics: {graded, unmatched, meanPercent,
//   shares: [{name, right, followOn, students, percent}],
//   mistakes: [{count, text}], histogram: [10 counts]}}
// A field that holds no rule gives its error, in the options' language with
// the field named by its caption (teacher/message.h), with `field` its id, and
// nothing else: the page keeps the grades it showed. The unmatched rows'
// reasons, the mistakes' texts and every message are in that language too.
std::string GradeAnswersJson(const std::string& answersText, const GradeOptions& options);

}  // namespace veltara::web
