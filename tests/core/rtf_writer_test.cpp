// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace veltara::rtf {
namespace {

using namespace std::string_literals;

// Builds a left-aligned paragraph holding one text run and no picture. With the default format the
// run is written in colour 1, which BodyOf relies on.
Paragraph Line(std::string text, CharFormat format = {}) { return Paragraph{Alignment::kLeft, {{format, std::move(text), {}}}}; }

// The body of a one-run document: what follows the run's format words.
std::string BodyOf(const std::string& text) {
  // The first \cf1 and its delimiter space mark where the text starts. The last closing brace is
  // the document's own, so braces inside the text stay in the result.
  const std::string rtf = WriteDocument({Line(text)});
  const std::string start = "\\cf1 ";
  const std::size_t from = rtf.find(start) + start.size();
  return rtf.substr(from, rtf.rfind('}') - from);
}

// A small reader of the RTF we write, independent of the writer's code: it
// keeps the text of the body, one string per paragraph, decoding \uN (with
// UTF-16 halves joined), skipping the fallback character that follows, and
// failing on anything it does not know, unbalanced braces among them.
struct ReadBack {
  std::vector<std::u32string> paragraphs;
  // Callers check this before the paragraphs: an early failure returns none at all.
  bool ok = true;
};

ReadBack Read(const std::string& rtf) {
  ReadBack result;
  // \par separates paragraphs rather than ending them, so the first one must exist before any word
  // is read.
  result.paragraphs.emplace_back();
  int depth = 0;
  char16_t highHalf = 0;
  bool inBody = false;
  for (std::size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (static_cast<unsigned char>(c) >= 0x80) return {{}, false};  // ASCII only
    if (c == '{') {
      ++depth;
      ++i;
    } else if (c == '}') {
      // A closing brace without an opening one fails here; an unclosed group is caught by the
      // depth check at the end.
      if (--depth < 0) return {{}, false};
      ++i;
    } else if (c == '\\') {
      const char next = rtf[i + 1];
      if (next == '\\' || next == '{' || next == '}') {
        if (inBody) result.paragraphs.back() += static_cast<char32_t>(next);
        i += 2;
        continue;
      }
      if (next == '\'') {
        i += 4;  // a fallback byte: skipped like the reader that knows \u
        continue;
      }
      std::size_t end = i + 1;
      while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
      const std::string word = rtf.substr(i + 1, end - i - 1);
      std::size_t numberEnd = end;
      if (numberEnd < rtf.size() && rtf[numberEnd] == '-') ++numberEnd;
      while (numberEnd < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[numberEnd]))) ++numberEnd;
      const std::string number = rtf.substr(end, numberEnd - end);
      i = numberEnd;
      if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiter belongs to the word
      // The font and colour tables come before the first \pard, so their names and words never
      // count as text.
      if (word == "pard") inBody = true;
      if (!inBody) continue;
      if (word == "par") result.paragraphs.emplace_back();
      if (word == "tab") result.paragraphs.back() += U'\t';
      if (word == "line") result.paragraphs.back() += U'\u2028';
      if (word == "u") {
        // RTF numbers are signed 16-bit, and the cast wraps negatives back: -3 becomes 0xFFFD,
        // -10179 becomes 0xD83D.
        const char16_t unit = static_cast<char16_t>(std::stoi(number));
        if (unit >= 0xD800 && unit < 0xDC00) {
          highHalf = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
          // For 0xD83D and 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          result.paragraphs.back() += static_cast<char32_t>(0x10000 + ((highHalf - 0xD800) << 10) + (unit - 0xDC00));
        } else {
          result.paragraphs.back() += static_cast<char32_t>(unit);
        }
        // The fallback: one character, or one \'hh.
        i += rtf[i] == '\\' ? 4 : 1;
      }
    } else if (c == '\n' || c == '\r') {
      ++i;  // line breaks of the file itself are not text
    } else {
      // Body text sits directly in the document group, at depth 1. Deeper groups, such as a
      // picture with its hexadecimal digits, are left out.
      if (inBody && depth == 1) result.paragraphs.back() += static_cast<char32_t>(c);
      ++i;
    }
  }
  result.ok = depth == 0;
  return result;
}

// Decodes UTF-8 into the form Read returns, so expected and read paragraphs compare character by
// character.
std::u32string Utf32(const std::string& text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::CharacterLength(text, pos);
    out += utf8::SingleCharacter(text.substr(pos, length));
    pos += length;
  }
  return out;
}

TEST(RtfWriter, EscapesEveryCharacterThatIsNotPlainText) {
  struct Case {
    const char* name;
    std::string text;
    std::string written;
  };
  // The space after \tab and \line is their delimiter, not text. The malformed byte is written as
  // U+FFFD: 65533 - 65536 = -3. The NUL row needs the s suffix, since a plain literal would end at
  // the NUL.
  const std::vector<Case> cases{
      {"plain ASCII stays", "Sx = 30 MPa", "Sx = 30 MPa"},
      {"braces and backslash", "{\\par}", "\\{\\\\par\\}"},
      {"a typed control word stays text", "\\b bold?", "\\\\b bold?"},
      {"tab", "a\tb", "a\\tab b"},
      {"line separator inside a line", "a\u2028b", "a\\line b"},
      {"Cyrillic", "Ж", "\\u1046?"},
      {"Greek sigma", "σ", "\\u963?"},
      {"degree sign falls back to Windows-1252", "°", "\\u176\\'b0"},
      {"above U+7FFF is negative", "\uFFFD", "\\u-3?"},
      {"beyond the first plane: two halves", "😀", "\\u-10179?\\u-8704?"},
      {"a control character", "a\x01z", "a\\u1?z"},
      {"a carriage return", "a\rz", "a\\u13?z"},
      {"DEL", "\x7F", "\\u127?"},
      {"a malformed byte", "a\xFFz", "a\\u-3?z"},
      {"NUL", "a\0z"s, "a\\u0?z"},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyOf(c.text), c.written) << c.name;
}

// The third run returns to the first format and must reuse \f0 and \cf1 instead of adding table
// entries. Colours count from 1 because the colour table opens with an empty entry. Sizes are in
// half points, so 24 means 12 points.
TEST(RtfWriter, WritesFontColourAndStyleOfEachRun) {
  CharFormat plain;
  CharFormat fancy;
  fancy.fontFamily = "Liberation Serif";
  fancy.halfPoints = 24;
  fancy.bold = fancy.italic = fancy.underline = fancy.strikeOut = true;
  fancy.color = {200, 0, 10};
  const std::string rtf = WriteDocument({Paragraph{Alignment::kCenter, {{plain, "a", {}}, {fancy, "b", {}}, {plain, "c", {}}}}});
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil Liberation Serif;}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue10;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\pard\\qc\\plain\\f0\\fs16\\cf1 a"
                     "\\plain\\f1\\fs24\\b\\i\\ul\\strike\\cf2 b"
                     "\\plain\\f0\\fs16\\cf1 c}"),
            std::string::npos)
      << rtf;
}

// A picture is a \pict group of its own with its pixel size, its shown size
// in twips and its PNG bytes in hexadecimal; the runs around it keep their text.
TEST(RtfWriter, APictureIsEmbeddedAsPngBetweenItsRuns) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // Brings the data to 78 bytes, past the 64 that fit on one line of digits, so the line break is
  // tested too.
  png += std::string(70, '\xab');
  // The text is set only to show that a run with a picture does not write it. At 1440 twips to the
  // inch, 9000 twips show the 1200 pixels 6.25 inches wide.
  const rtf::Run picture{CharFormat{}, "ignored", Picture{png, 1200, 880, 9000, 6600}};
  const std::string rtf =
      WriteDocument({Paragraph{Alignment::kLeft, {{CharFormat{}, "before ", {}}, picture, {CharFormat{}, " after", {}}}}});
  auto ab = [](int times) {
    std::string hex;
    for (int i = 0; i < times; ++i) hex += "ab";
    return hex;
  };
  // 64 bytes a line: the signature and 56 bytes, then the last 14.
  EXPECT_NE(rtf.find("\\cf1 before \\plain\\f0\\fs16\\cf1 {\\pict\\pngblip\\picw1200\\pich880\\picwgoal9000\\pichgoal6600\n"
                     "89504e470d0a1a0a" + ab(56) + "\n" + ab(14) + "}\\plain\\f0\\fs16\\cf1  after"),
            std::string::npos)
      << rtf;
  EXPECT_EQ(rtf.find("ignored"), std::string::npos);
}

// A bare semicolon would end the font entry early, so it is written as its byte, \'3b. The odd
// font gets index 1 although no run uses the default, which keeps index 0.
TEST(RtfWriter, FontNamesAreEscapedInTheTable) {
  CharFormat odd;
  odd.fontFamily = "A;B{C}Ж";
  const std::string rtf = WriteDocument({Line("x", odd)});
  EXPECT_NE(rtf.find("{\\f1\\fnil A\\'3bB\\{C\\}\\u1046?;}"), std::string::npos) << rtf;
}

TEST(RtfWriter, ParagraphsAreSeparatedAndEmptyOnesKept) {
  // A paragraph without runs and one whose only run is empty must both survive as empty strings.
  const ReadBack back = Read(WriteDocument({Line("one"), Paragraph{}, Line(""), Line("four")}));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.paragraphs, (std::vector<std::u32string>{U"one", U"", U"", U"four"}));
}

TEST(RtfWriter, AnEmptyDocumentIsValidAndHasNoText) {
  // No paragraphs and one empty paragraph must read back alike, as a single empty string.
  for (const std::vector<Paragraph>& document : {std::vector<Paragraph>{}, std::vector<Paragraph>{Paragraph{}}}) {
    const std::string rtf = WriteDocument(document);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    const ReadBack back = Read(rtf);
    ASSERT_TRUE(back.ok) << rtf;
    EXPECT_EQ(back.paragraphs, std::vector<std::u32string>{U""}) << rtf;
  }
}

TEST(RtfWriter, RandomTextsReadBackAsWritten) {
  // Texts drawn from the characters that need care, from a fixed seed.
  const std::vector<std::string> pieces{"a", " ", "{", "}", "\\", "\\par", "\t", "\u2028", "\x01", "\x1F", "\x7F",
                                        "ж", "σ", "°", "\u00A0", "\u0085", "€", "😀", "'", "?", ";", "0", "-"};
  // The fixed seed repeats the same 500 documents on each run, so a failure can be reproduced.
  std::mt19937 random(20261214);
  for (int round = 0; round < 500; ++round) {
    std::vector<Paragraph> document;
    std::vector<std::u32string> expected;
    const int lines = 1 + static_cast<int>(random() % 4);
    for (int line = 0; line < lines; ++line) {
      std::string text;
      const int length = static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
      document.push_back(Line(text));
      expected.push_back(Utf32(text));
    }
    const std::string rtf = WriteDocument(document);
    const ReadBack back = Read(rtf);
    ASSERT_TRUE(back.ok) << rtf;
    ASSERT_EQ(back.paragraphs, expected) << rtf;
  }
}

}  // namespace
}  // namespace veltara::rtf
