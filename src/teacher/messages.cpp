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
  std::string_view english;
  Value value;
  const char* bulgarian;
  const char* latin;
};

// The page's words for its fields: "Точки (To4ki)", "Следващи отговори
// (Sledva6ti otgovori)", "Колони (Koloni)", as teacher.html captions them.
constexpr Row kRows[] = {
    // The unmatched rows' reasons.
    {kInvalidFacultyNumber, Value::kTyped, "„{}“ не е валиден факултетен номер (трябват му четири цифри в началото)",
     "\"{}\" ne e validen fakulteten nomer (trqbvat mu 4etiri cifri v na4aloto)"},
    {kExerciseNotSolved, Value::kName, "задачата не може да се реши: {}", "zada4ata ne move da se re6i: {}"},
    {kRepeatedFacultyNumber, Value::kName, "факултетният номер е даден отново на ред {}, който се оценява",
     "fakultetniqt nomer e daden otnovo na red {}, koito se ocenqva"},
    {"not UTF-8 (save the file as UTF-8 text)", Value::kNone, "не е UTF-8 (запишете файла като текст в UTF-8)",
     "ne e UTF-8 (zapi6ete faila kato tekst v UTF-8)"},
    {"cannot be read: {}", Value::kMessage, "не може да се прочете: {}", "ne move da se pro4ete: {}"},
    {"a quote is opened and not closed", Value::kNone, "кавичка е отворена и не е затворена",
     "kavi4ka e otvorena i ne e zatvorena"},
    {"text follows a closing quote", Value::kNone, "след затварящата кавичка има текст",
     "sled zatvarq6tata kavi4ka ima tekst"},
    {"more cells than the header has columns", Value::kNone, "повече клетки, отколкото колони в заглавния ред",
     "pove4e kletki, otkolkoto koloni v zaglavniq red"},
    // The grading's options, as the page's fields give them.
    {kBadPointsEntry, Value::kTyped,
     "Точки: „{}“ не е ИМЕ=ТОЧКИ за Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (с десетична запетая ги отделяйте с "
     "„;“: Bn=2; T=0,5)",
     "To4ki: \"{}\" ne e IME=TO4KI za Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (s deseti4na zapetaq gi otdelqite s "
     "\";\": Bn=2; T=0,5)"},
    {kBadPointsNumber, Value::kTyped, "Точки: „{}“ не е брой точки (от 0 до 1000000)",
     "To4ki: \"{}\" ne e broi to4ki (ot 0 do 1000000)"},
    {"the points add up to 0 ({}): nothing can be graded", Value::kName,
     "Точки: сборът на точките е 0 ({}): нищо не може да се оцени",
     "To4ki: sboryt na to4kite e 0 ({}): ni6to ne move da se oceni"},
    {kBadFollowOnCredit, Value::kTyped, "Следващи отговори: „{}“ не е дял от 0 до 1",
     "Sledva6ti otgovori: \"{}\" ne e dql ot 0 do 1"},
    {"--map takes COLUMN=NAME entries, not '{}'", Value::kTyped, "Колони: „{}“ не е КОЛОНА=ИМЕ",
     "Koloni: \"{}\" ne e KOLONA=IME"},
    {"--map: '{}' is no column name (faculty_number, name, email, id_number, Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)",
     Value::kTyped,
     "Колони: „{}“ не е име на колона (faculty_number, name, email, id_number, Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)",
     "Koloni: \"{}\" ne e ime na kolona (faculty_number, name, email, id_number, Bn, Tn, B1, B2, alfa1, alfa2, T, "
     "Bsr)"},
    {"--map names the column '{}', which the header does not have", Value::kTyped,
     "Колони: заглавният ред няма колона „{}“", "Koloni: zaglavniqt red nqma kolona \"{}\""},
    // The answers file as a whole.
    {"two columns give the faculty number", Value::kNone, "две колони дават факултетния номер",
     "dve koloni davat fakultetniq nomer"},
    {"two columns give {}", Value::kName, "две колони дават {}", "dve koloni davat {}"},
    {"the header names no faculty number column (faculty_number, \"Факултетен номер\", …)", Value::kNone,
     "заглавният ред не назовава колона с факултетния номер (faculty_number, „Факултетен номер“, …)",
     "zaglavniqt red ne nazovava kolona s fakultetniq nomer (faculty_number, \"Fakulteten nomer\", …)"},
    {"the header names no answer column (Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)", Value::kNone,
     "заглавният ред не назовава колона с отговор (Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)",
     "zaglavniqt red ne nazovava kolona s otgovor (Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)"},
    {"the answers hold no header row", Value::kNone, "в отговорите няма заглавен ред",
     "v otgovorite nqma zaglaven red"},
    {"the header row cannot be read: {}", Value::kMessage, "заглавният ред не може да се прочете: {}",
     "zaglavniqt red ne move da se pro4ete: {}"},
    {kNoExercise, Value::kNone, "нито един ред на отговорите не дава задача",
     "nito edin red na otgovorite ne dava zada4a"},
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

struct Forms {
  std::string bulgarian, latin;
};

std::optional<Forms> Worded(const Row& row, std::optional<std::string_view> value);

std::optional<Forms> Translated(std::string_view english) {
  for (const bool cut : {false, true}) {
    for (const Row& row : kRows) {
      if (std::optional<Forms> forms = Worded(row, Match(row.english, english, cut))) return forms;
    }
  }
  return std::nullopt;
}

std::optional<Forms> Worded(const Row& row, std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  switch (row.value) {
    case Value::kNone: return Forms{row.bulgarian, row.latin};
    case Value::kTyped: {
      const std::string quoted = QuotedPrefix(*value);
      return Forms{Filled(row.bulgarian, quoted), Filled(row.latin, quoted)};
    }
    case Value::kName: return Forms{Filled(row.bulgarian, *value), Filled(row.latin, *value)};
    case Value::kMessage: {
      const std::optional<Forms> inner = Translated(*value);
      if (!inner) return Forms{Filled(row.bulgarian, *value), Filled(row.latin, *value)};
      return Forms{Filled(row.bulgarian, inner->bulgarian), Filled(row.latin, inner->latin)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string MessageText(std::string_view row, std::string_view value) { return Filled(row, value); }

std::string TranslatedMessage(std::string_view english, Language language) {
  if (language == Language::kEnglish) return std::string(english);
  const std::optional<Forms> forms = Translated(english);
  if (!forms) return std::string(english);
  return forms->bulgarian + " (" + forms->latin + ")";
}

ClassGrades ReasonsIn(ClassGrades grades, Language language) {
  for (UnmatchedRow& row : grades.unmatched) row.reason = TranslatedMessage(row.reason, language);
  return grades;
}

}  // namespace veltara::teacher
