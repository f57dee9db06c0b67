// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message of the teacher's tools (the command line's errors, the unmatched
// rows' reasons, a roster line's fault): the catalogue row that words it
// (core/texts.h) and the value that goes into its "{}", kept apart until the
// message is said, so that the terminal's English and the page's Bulgarian
// and Latin come from the same row:
//   Message(TextId::kBadPointsEntry, "5")
//     English   "--points takes NAME=POINTS for …, not '5'"
//     default   "Точки: „5“ не е ИМЕ=ТОЧКИ за … (To4ki: "5" ne e IME=TO4KI za …)"
// A value the teacher or the file typed is quoted short (QuotedPrefix) in the
// default form, which names the page's fields by their captions; a name or
// the core's own message goes in as it is. A message may stand in another's
// slot, worded in the same language:
//   Message(TextId::kCannotBeRead, Message(TextId::kQuoteNotClosed))
//     English   "cannot be read: a quote is opened and not closed"
//     default   "не може да се прочете: кавичка е отворена и не е затворена (ne move …)"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/presentation.h"
#include "core/texts.h"

namespace veltara::teacher {

class Message {
 public:
  Message() = default;  // none: a row that can be read
  explicit Message(TextId id, std::string value = {}) : id_(id), value_(std::move(value)) {}
  // `within` said in this row's slot; it holds one text and its value at most.
  Message(TextId id, const Message& within) : id_(id), within_(within.id_), value_(within.value_) {}

  bool empty() const { return !id_; }
  std::optional<TextId> id() const { return id_; }

  // In `language`: English as the terminal writes it, the value as given;
  // else Bulgarian, then its Latin transliteration in parentheses.
  std::string said(Language language) const;
  std::string english() const { return said(Language::kEnglish); }

  bool operator==(const Message&) const = default;

 private:
  std::optional<TextId> id_, within_;
  std::string value_;  // the slot's value, of within_'s row when there is one
};

// An error of the teacher's tools that keeps its message: what() is its
// English, for the terminal; message() gives the page its own words.
class MessageError : public std::runtime_error {
 public:
  explicit MessageError(Message message) : std::runtime_error(message.english()), message_(std::move(message)) {}
  const Message& message() const { return message_; }

 private:
  Message message_;
};

}  // namespace veltara::teacher
