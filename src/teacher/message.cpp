// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/message.h"

#include "core/field_number.h"

namespace veltara::teacher {
namespace {

// The rows whose value is what the teacher or the file typed, quoted short
// in the page's words; every other row's value is a name, a line number or
// the core's own message.
bool Typed(TextId id) {
  switch (id) {
    case TextId::kInvalidFacultyNumber:
    case TextId::kBadPointsEntry:
    case TextId::kBadPointsNumber:
    case TextId::kBadFollowOnCredit:
    case TextId::kBadMapEntry:
    case TextId::kBadMapName:
    case TextId::kMapColumnMissing: return true;
    default: return false;
  }
}

Words WordsWith(TextId id, std::string_view value, Language language) {
  // English keeps the value as given; the default form quotes a typed one short.
  const std::string shown = language == Language::kEnglish || !Typed(id) ? std::string(value) : QuotedPrefix(value);
  return WordsOf(id, {Words::Same(shown)});
}

}  // namespace

std::string Message::said(Language language) const {
  if (!id_) return {};
  if (!within_) return Say(WordsWith(*id_, value_, language), language);
  return Say(WordsOf(*id_, {WordsWith(*within_, value_, language)}), language);
}

}  // namespace veltara::teacher
