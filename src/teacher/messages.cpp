// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/messages.h"

#include <optional>

#include "core/field_number.h"

namespace veltara::teacher {
namespace {

enum class Value {
  kNone,
  kTyped,    // what the teacher or the file gave: quoted, cut short
  kName,     // a name or the core's own message: as it is
  kMessage,  // another message of the table
};

struct Row {
  TextId id;
  Value value;
};

// The catalogue's texts that the command line writes in English and the page
// says in its own words: "Точки (To4ki)", "Следващи отговори (Sledva6ti
// otgovori)", "Колони (Koloni)", as teacher.html captions its fields.
constexpr Row kRows[] = {
    // The unmatched rows' reasons.
    {TextId::kInvalidFacultyNumber, Value::kTyped},
    {TextId::kExerciseNotSolved, Value::kName},
    {TextId::kRepeatedFacultyNumber, Value::kName},
    {TextId::kNotUtf8, Value::kNone},
    {TextId::kCannotBeRead, Value::kMessage},
    {TextId::kQuoteNotClosed, Value::kNone},
    {TextId::kTextAfterQuote, Value::kNone},
    {TextId::kMoreCellsThanColumns, Value::kNone},
    // The grading's options, as the page's fields give them.
    {TextId::kBadPointsEntry, Value::kTyped},
    {TextId::kBadPointsNumber, Value::kTyped},
    {TextId::kPointsAddUpToZero, Value::kName},
    {TextId::kBadFollowOnCredit, Value::kTyped},
    {TextId::kBadMapEntry, Value::kTyped},
    {TextId::kBadMapName, Value::kTyped},
    {TextId::kMapColumnMissing, Value::kTyped},
    // The answers file as a whole.
    {TextId::kFacultyNumberTwice, Value::kNone},
    {TextId::kAnswerTwice, Value::kName},
    {TextId::kNoFacultyNumberColumn, Value::kNone},
    {TextId::kNoAnswerColumn, Value::kNone},
    {TextId::kNoHeaderRow, Value::kNone},
    {TextId::kHeaderUnreadable, Value::kMessage},
    {TextId::kNoExercise, Value::kNone},
};

constexpr std::string_view kSlot = "{}";

// The value that `english` holds where `row` has "{}"; none when it is no
// text of the row. `cut`: the text may end inside its value, as a message
// read through what() does when the value holds a character with code 0;
// it is still the row's, so that it is worded and quoted short too.
std::optional<std::string_view> Match(std::string_view row, std::string_view english, bool cut) {
  const std::size_t slot = row.find(kSlot);
  if (slot == std::string_view::npos) {
    return !cut && row == english ? std::optional<std::string_view>("") : std::nullopt;
  }
  const std::string_view head = row.substr(0, slot), tail = row.substr(slot + kSlot.size());
  if (!english.starts_with(head)) return std::nullopt;
  if (cut) return english.substr(head.size());
  if (english.size() < head.size() + tail.size() || !english.ends_with(tail)) return std::nullopt;
  return english.substr(head.size(), english.size() - head.size() - tail.size());
}

std::string Filled(std::string_view text, std::string_view value) {
  std::string filled(text);
  const std::size_t slot = filled.find(kSlot);
  if (slot != std::string::npos) filled.replace(slot, kSlot.size(), value);
  return filled;
}

std::optional<Words> Worded(const Row& row, std::optional<std::string_view> value);

std::optional<Words> Translated(std::string_view english) {
  for (const bool cut : {false, true}) {
    for (const Row& row : kRows) {
      if (std::optional<Words> words = Worded(row, Match(EnglishOf(row.id), english, cut))) return words;
    }
  }
  return std::nullopt;
}

std::optional<Words> Worded(const Row& row, std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  switch (row.value) {
    case Value::kNone: return WordsOf(row.id);
    case Value::kTyped: return WordsOf(row.id, {Words::Same(QuotedPrefix(*value))});
    case Value::kName: return WordsOf(row.id, {Words::Same(*value)});
    case Value::kMessage: {
      const std::optional<Words> inner = Translated(*value);
      return WordsOf(row.id, {inner ? *inner : Words::Same(*value)});
    }
  }
  return std::nullopt;
}

}  // namespace

std::string MessageText(std::string_view row, std::string_view value) { return Filled(row, value); }

std::string TranslatedMessage(std::string_view english, Language language) {
  if (language == Language::kEnglish) return std::string(english);
  const std::optional<Words> words = Translated(english);
  if (!words) return std::string(english);
  return Say(*words, language);
}

ClassGrades ReasonsIn(ClassGrades grades, Language language) {
  for (UnmatchedRow& row : grades.unmatched) row.reason = TranslatedMessage(row.reason, language);
  return grades;
}

}  // namespace veltara::teacher
