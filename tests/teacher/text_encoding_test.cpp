// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace veltara::teacher {
namespace {

using namespace std::string_literals;

// "30861,Иван Петров\r\n30862,Мария\r\n" as an office machine saves it.
const std::string kUtf8 = "30861,Иван Петров\r\n30862,Мария\r\n";
// Each Cyrillic letter is one byte here but two in kUtf8, so the converted text is longer than the
// file.
const std::string kWindows1251 = "30861,\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\r\n30862,\xCC\xE0\xF0\xE8\xFF\r\n";

// Widens ASCII only, by a NUL before each byte (big-endian) or after it: "3" becomes 00 33 or 33
// 00. It adds no byte order mark; cases that need one put it in front.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string wide;
  for (const char c : ascii) {
    if (bigEndian) wide += '\0';
    wide += c;
    if (!bigEndian) wide += '\0';
  }
  return wide;
}

// With utf16 set the bytes must be refused, and encoding and text are not looked at.
struct EncodingCase {
  const char* title;
  std::string bytes;
  bool utf16;
  TextEncoding encoding;
  std::string text;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.title; }

class FileEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(FileEncoding, IsDecidedForTheWholeFile) {
  const EncodingCase& c = GetParam();
  if (c.utf16) {
    // A try block rather than EXPECT_THROW, because the message is checked too: it has to name
    // UTF-16 and tell the teacher how to save the file. Reaching ADD_FAILURE means the constructor
    // accepted the bytes.
    try {
      const TeacherText text(c.bytes);
      ADD_FAILURE() << "read as text: " << text.text();
    } catch (const EncodingError& error) {
      EXPECT_NE(std::string(error.what()).find("UTF-16"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("save it as UTF-8"), std::string::npos) << error.what();
    }
    return;
  }
  const TeacherText text(c.bytes);
  EXPECT_EQ(text.encoding(), c.encoding);
  EXPECT_EQ(text.text(), c.text);
}

// A UTF-8 mark is dropped from the text and settles the encoding, even when a later byte is
// invalid. A single NUL among ordinary text stays in it and does not count as UTF-16. Empty input
// is UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileEncoding,
    testing::Values(
        EncodingCase{"Utf8", kUtf8, false, TextEncoding::kUtf8, kUtf8},
        EncodingCase{"Utf8WithItsMark", "\xEF\xBB\xBF" + kUtf8, false, TextEncoding::kUtf8, kUtf8},
        EncodingCase{"Windows1251", kWindows1251, false, TextEncoding::kWindows1251, kUtf8},
        // One byte that is no UTF-8 makes the whole file Windows-1251.
        EncodingCase{"MostlyAsciiOneCyrillicByte", "30861,Ivan\n30862,\xC8van\n", false, TextEncoding::kWindows1251,
                     "30861,Ivan\n30862,Иvan\n"},
        // With the mark the file stays UTF-8; its readers repair the bytes that are not.
        EncodingCase{"MarkKeepsUtf8", "\xEF\xBB\xBF" "30861,\xC8", false, TextEncoding::kUtf8, "30861,\xC8"},
        EncodingCase{"OneNulAmongTextIsNoUtf16",
                     "faculty_number,Bn\n30861,13.51\0junk\n30862,1\n"s, false, TextEncoding::kUtf8,
                     "faculty_number,Bn\n30861,13.51\0junk\n30862,1\n"s},
        EncodingCase{"Utf16LittleEndianMark", "\xFF\xFE" + Utf16("30861,Ivan\r\n", false), true, {}, ""},
        EncodingCase{"Utf16BigEndianMark", "\xFE\xFF" + Utf16("30861,Ivan\r\n", true), true, {}, ""},
        EncodingCase{"Utf16LittleEndianNoMark", Utf16("faculty_number,Bn\r\n30861,13.5\r\n", false), true, {}, ""},
        EncodingCase{"Utf16BigEndianNoMark", Utf16("30861,Ivan\r\n", true), true, {}, ""},
        // Names all in Cyrillic have no NUL of their own; the digits and line ends do.
        EncodingCase{"Utf16CyrillicNamesNoMark",
                     "3\0" "0\0" "8\0" "6\0" "1\0" ",\0" "\x18\x04\x32\x04\x30\x04\x3D\x04" "\r\0\n\0"s,
                     true, {}, ""},
        EncodingCase{"Empty", "", false, TextEncoding::kUtf8, ""}));

// The code page's table against the characters it is known by.
TEST(Windows1251, EveryUpperByteHasItsCharacter) {
  // The four ends of the alphabet's two runs: capitals from C0 to DF, small letters from E0 to FF.
  EXPECT_EQ(FromWindows1251("\xC0\xDF\xE0\xFF"), "АЯая");
  // Ё and ё lie outside those runs, at A8 and B8, so an offset from А would miss them.
  EXPECT_EQ(FromWindows1251("\x80\x88\x96\x97\xA8\xB8\xB9\xAB\xBB"), "Ђ€–—Ёё№«»");
  EXPECT_EQ(FromWindows1251("\xA0\xB2\xB3\xA5\xB4"), "\u00A0ІіҐґ");
  EXPECT_EQ(FromWindows1251("\x98"), "\uFFFD") << "the one byte the code page leaves undefined";
  // Bytes below 80 are the same in both encodings and must come through unchanged.
  EXPECT_EQ(FromWindows1251("plain, ASCII;\t\n"), "plain, ASCII;\t\n");
}

TEST(Windows1251, TheNoticeSaysSoInBothScripts) {
  // UTF-8 needs no notice, so an empty text means there is nothing to tell.
  EXPECT_EQ(EncodingNotice(TextEncoding::kUtf8), "");
  EXPECT_NE(EncodingNotice(TextEncoding::kWindows1251).find("Windows-1251"), std::string::npos);
  const std::string page = EncodingNotice(TextEncoding::kWindows1251, Language::kBulgarian);
  EXPECT_NE(page.find("прочетен като Windows-1251"), std::string::npos) << page;
  // The same phrase in Latin letters, with 4 standing for ч, must be there beside the Cyrillic
  // one.
  EXPECT_NE(page.find("pro4eten kato Windows-1251"), std::string::npos) << page;
}

}  // namespace
}  // namespace veltara::teacher
