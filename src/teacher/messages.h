// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's messages in one table: each English text that the command
// line writes (its errors, the unmatched rows' reasons), a row of the core's
// catalogue (core/texts.h) whose Bulgarian and Latin forms the teacher's
// page shows in the page's own words (its fields by their captions, not by
// the command line's options).
//
// A row's text may hold one "{}" where a value stands: a cell or a text the
// teacher typed (quoted, cut to a short prefix), a name (as it is), or
// another message of the table (worded in the same language):
//   "--points takes NAME=POINTS for …, not '5'"
//     → "Точки: „5“ не е ИМЕ=ТОЧКИ за … (To4ki: "5" ne e IME=TO4KI za …)"
//   "cannot be read: a quote is opened and not closed"
//     → "не може да се прочете: кавичка е отворена и не е затворена (ne move …)"
// A text the table does not hold stays as it is, in English: a new message
// shows, untranslated, until its row is added to the catalogue and here.

#include <string>
#include <string_view>

#include "core/self_check.h"
#include "core/texts.h"
#include "teacher/grading.h"

namespace veltara::teacher {

// The English text of a row with its value put in place of "{}", for the
// writers of the messages, so that the words the table matches are the
// words written:
//   MessageText(kInvalidFacultyNumber, "12ab") → "'12ab' is not a valid faculty number (it needs four leading digits)"
constexpr std::string_view EnglishOf(TextId id) { return texts::kCatalogue[static_cast<std::size_t>(id)].english; }
inline constexpr std::string_view kInvalidFacultyNumber = EnglishOf(TextId::kInvalidFacultyNumber);
inline constexpr std::string_view kExerciseNotSolved = EnglishOf(TextId::kExerciseNotSolved);
inline constexpr std::string_view kRepeatedFacultyNumber = EnglishOf(TextId::kRepeatedFacultyNumber);
inline constexpr std::string_view kBadPointsEntry = EnglishOf(TextId::kBadPointsEntry);
inline constexpr std::string_view kBadPointsNumber = EnglishOf(TextId::kBadPointsNumber);
inline constexpr std::string_view kBadFollowOnCredit = EnglishOf(TextId::kBadFollowOnCredit);
inline constexpr std::string_view kNoExercise = EnglishOf(TextId::kNoExercise);
std::string MessageText(std::string_view row, std::string_view value);

// The message in `language`: English as it is; Bulgarian, then its Latin
// transliteration in parentheses.
std::string TranslatedMessage(std::string_view english, Language language);

// The grades with every unmatched row's reason in `language`, for the
// unmatched file, which is written in the feedback's language as the grades
// file is (the terminal keeps the English).
ClassGrades ReasonsIn(ClassGrades grades, Language language);

}  // namespace veltara::teacher
