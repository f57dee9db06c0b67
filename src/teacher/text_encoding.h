// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a teacher's file is written in, decided once for the whole file before
// any of it is read: the roster and the class's answers come from office
// machines whose spreadsheets save CSV in UTF-8, in UTF-16 ("Unicode text")
// or, on a Bulgarian Windows, in the Windows-1251 code page. Plain C++, no Qt.
//
//   EF BB BF "30861,Иван"          → UTF-8, the byte-order mark dropped
//   "30861,Иван" (well-formed)     → UTF-8
//   "30861,\xC8\xE2\xE0\xED"       → Windows-1251: "30861,Иван", and a notice
//   FF FE "3\0" "0\0" …            → EncodingError: UTF-16, save it as UTF-8
//   "3\0" "0\0" "8\0" …            → EncodingError: UTF-16 without its mark
//   "30861,13.51\0junk\n…"         → UTF-8: one NUL among text is no UTF-16,
//                                     and the cell that holds it is no number
//
// Any bytes that are not well-formed UTF-8 and not UTF-16 are read as
// Windows-1251, which gives every byte but 0x98 a character (0x98 becomes
// U+FFFD). A file with the UTF-8 mark stays UTF-8 even where bytes are not:
// its readers repair those, line by line, as before.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/texts.h"
#include "teacher/message.h"

namespace veltara::teacher {

enum class TextEncoding { kUtf8, kWindows1251 };

// A file that no reader here can read: UTF-16 (or wider) text.
class EncodingError : public MessageError {
 public:
  using MessageError::MessageError;
};

// What the page says of an EncodingError, in `language` (the terminal
// gives the error's own message, which says what it saw).
std::string EncodingErrorText(Language language);

// A teacher's file as UTF-8 text. The text of a UTF-8 file is a view of the
// bytes given, which must then outlive this; only a Windows-1251 file is
// copied, converted. Not copyable, since the view may be of its own copy.
class TeacherText {
 public:
  // Throws EncodingError for a UTF-16 file.
  explicit TeacherText(std::string_view bytes);
  TeacherText(const TeacherText&) = delete;
  TeacherText& operator=(const TeacherText&) = delete;

  std::string_view text() const { return text_; }  // without a byte-order mark
  TextEncoding encoding() const { return encoding_; }

 private:
  std::string converted_;
  std::string_view text_;
  TextEncoding encoding_ = TextEncoding::kUtf8;
};

// Windows-1251 bytes as UTF-8: ASCII as it is, 0x80–0xFF by the code page's
// table, 0x98 (which it leaves undefined) as U+FFFD.
std::string FromWindows1251(std::string_view bytes);

// What the terminal and the page say of a file read as other than UTF-8;
// empty for UTF-8.
//   kWindows1251, kEnglish    → "not UTF-8: read as Windows-1251 (Cyrillic)"
//   kWindows1251, kBulgarian  → "Файлът не е в UTF-8 и е прочетен като Windows-1251 (кирилица). (Failyt …)"
std::string EncodingNotice(TextEncoding encoding, Language language = Language::kEnglish);

}  // namespace veltara::teacher
