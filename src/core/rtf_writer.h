// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Rich Text Format writer for documents made of paragraphs of formatted runs,
// which is all the report area holds. The output is plain 7-bit ASCII that
// every RTF reader takes: a font table and a colour table, one \par between
// paragraphs, and every character outside ASCII as a Unicode escape
// (\uN followed by one fallback character for readers without Unicode).
//
// Text can never turn into markup: "\", "{" and "}" are escaped, a tab becomes
// \tab, a line separator inside a paragraph \line, and every other control
// character a Unicode escape, so whatever a user typed reads back as typed.
//
//   Paragraph{{{"MS Sans Serif", 16, ...}, "σx = 30 MPa"}}
//     → {\rtf1\ansi\ansicpg1252\deff0\uc1{\fonttbl{\f0\fnil MS Sans Serif;}}
//        {\colortbl;\red0\green0\blue0;}
//        \pard\plain\f0\fs16\cf1 \u963?x = 30 MPa}
//
// A picture is embedded as PNG, which Word and LibreOffice Writer read:
//   {\pict\pngblip\picw1200\pich880\picwgoal9000\pichgoal6600 89504e47…}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltara::rtf {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct CharFormat {
  std::string fontFamily = "MS Sans Serif";
  int halfPoints = 16;  // RTF measures font sizes in half points: 16 is 8 pt
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Color color;
};

// A picture standing in the text, as PNG: its own size in pixels and the size
// it is shown at, in twips (1/1440 inch; a pixel at 96 dpi is 15 twips).
struct Picture {
  std::string png;
  int widthPixels = 0, heightPixels = 0;
  int widthTwips = 0, heightTwips = 0;
};

struct Run {
  CharFormat format;
  std::string text;  // UTF-8; malformed bytes are written as U+FFFD
  std::optional<Picture> picture;  // a picture run shows this instead of text
};

enum class Alignment { kLeft, kCenter, kRight, kJustify };

struct Paragraph {
  Alignment alignment = Alignment::kLeft;
  std::vector<Run> runs;  // an empty paragraph is an empty line
};

// The whole document. No paragraphs at all gives a document without text that
// readers still open; each paragraph after the first starts a new line.
std::string WriteDocument(const std::vector<Paragraph>& paragraphs);

}  // namespace veltara::rtf
