// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/text_encoding.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"

namespace veltara::teacher {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The bytes looked at for UTF-16 without a mark: a class's first lines are
// enough, and the decision then costs nothing on a large file.
constexpr std::size_t kUtf16Sample = 4096;

// Windows-1251's upper half, 0x80 to 0xFF, as code points. 0x98 is the one
// byte the code page leaves undefined.
constexpr char32_t kUndefined = 0xFFFD;
constexpr std::array<char32_t, 128> kWindows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    kUndefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0: А Б В Г Д Е Ж З
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0: а б в г д е ж з
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8: ш щ ъ ы ь э ю я
};

// UTF-16 without its mark: ASCII characters (digits, separators, line ends)
// have a zero byte beside them, so a quarter or more of one byte position of
// each pair being zero is UTF-16, even for names all in Cyrillic (whose
// code units hold no zero byte). A stray NUL among text is far below that.
bool LooksLikeUtf16(std::string_view bytes) {
  const std::size_t pairs = std::min(bytes.size(), kUtf16Sample) / 2;
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    evenZeros += bytes[2 * i] == '\0';
    oddZeros += bytes[2 * i + 1] == '\0';
  }
  return pairs > 0 && 4 * std::max(evenZeros, oddZeros) >= pairs;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // ASCII runs are most of any class file.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = utf8::WellFormedLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

std::string EncodingErrorText(Language language) { return Text(TextId::kUtf16Refused, language); }

TeacherText::TeacherText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
    throw EncodingError(Message(TextId::kUtf16ByMark));
  }
  if (LooksLikeUtf16(bytes)) {
    throw EncodingError(Message(TextId::kUtf16ByNul));
  }
  if (bytes.starts_with(kUtf8Mark)) {
    text_ = bytes.substr(kUtf8Mark.size());
  } else if (IsWellFormedUtf8(bytes)) {
    text_ = bytes;
  } else {
    converted_ = FromWindows1251(bytes);
    text_ = converted_;
    encoding_ = TextEncoding::kWindows1251;
  }
}

std::string FromWindows1251(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += utf8::Encode(kWindows1251[byte - 0x80]);
    }
  }
  return text;
}

std::string EncodingNotice(TextEncoding encoding, Language language) {
  return encoding == TextEncoding::kWindows1251 ? Text(TextId::kReadAsWindows1251, language) : "";
}

}  // namespace veltara::teacher
