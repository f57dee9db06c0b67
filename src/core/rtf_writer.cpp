// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf_writer.h"

#include <algorithm>
#include <cstdio>

#include "core/utf8.h"

namespace veltara::rtf {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;  // a line break inside a paragraph
constexpr char32_t kParagraphSeparator = 0x2029;

// Fonts and colours are written once each, in a table, and runs refer to
// them by index. Colour 0 is the reader's automatic colour, so ours start at 1.
template <typename T>
int IndexIn(std::vector<T>& table, const T& value) {
  auto it = std::find(table.begin(), table.end(), value);
  if (it == table.end()) {
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
  }
  return static_cast<int>(it - table.begin());
}

// The character a reader without Unicode shows instead: the Windows-1252 byte
// for Latin-1 letters and signs (the document's code page), "?" otherwise.
void AppendFallback(std::string& out, char32_t c) {
  if (c >= 0xA0 && c <= 0xFF) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned>(c));
    out += hex;
  } else {
    out += '?';
  }
}

// \uN takes a signed 16-bit number; characters beyond the first plane go as
// their two UTF-16 halves, each with its fallback (\uc1 says one character).
void AppendUnicodeEscape(std::string& out, char32_t c) {
  auto unit = [&out](unsigned value, char32_t fallbackFor) {
    out += "\\u" + std::to_string(static_cast<std::int16_t>(value));
    AppendFallback(out, fallbackFor);
  };
  if (c > 0xFFFF) {
    const char32_t v = c - 0x10000;
    unit(0xD800 + (v >> 10), 0);
    unit(0xDC00 + (v & 0x3FF), 0);
  } else {
    unit(c, c);
  }
}

void AppendCharacter(std::string& out, char32_t c) {
  switch (c) {
    case '\\': out += "\\\\"; return;
    case '{': out += "\\{"; return;
    case '}': out += "\\}"; return;
    case '\t': out += "\\tab "; return;
    case kLineSeparator: out += "\\line "; return;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else {
    // Control characters too: a raw CR or LF is ignored by readers, and any
    // other byte below 0x20 is not RTF text at all.
    AppendUnicodeEscape(out, c);
  }
}

void AppendText(std::string& out, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::CharacterLength(text, pos);
    char32_t c = utf8::SingleCharacter(text.substr(pos, length));
    if (c == utf8::kNotOneCharacter) c = kReplacementCharacter;
    if (c == kParagraphSeparator) c = kLineSeparator;  // runs stay inside their paragraph
    AppendCharacter(out, c);
    pos += length;
  }
}

// A font name ends at ";" in the font table, so a ";" of its own is escaped.
void AppendFontName(std::string& out, std::string_view name) {
  std::string escaped;
  AppendText(escaped, name);
  for (char c : escaped) {
    if (c == ';') {
      out += "\\'3b";
    } else {
      out += c;
    }
  }
}

const char* AlignmentWord(Alignment alignment) {
  switch (alignment) {
    case Alignment::kCenter: return "\\qc";
    case Alignment::kRight: return "\\qr";
    case Alignment::kJustify: return "\\qj";
    case Alignment::kLeft: break;
  }
  return "\\ql";
}

void AppendFormat(std::string& out, const CharFormat& format, int font, int color) {
  // \plain first: each run states its whole format, so nothing carries over
  // from the run before it.
  out += "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(std::max(format.halfPoints, 1));
  if (format.bold) out += "\\b";
  if (format.italic) out += "\\i";
  if (format.underline) out += "\\ul";
  if (format.strikeOut) out += "\\strike";
  out += "\\cf" + std::to_string(color) + " ";
}

// Hexadecimal, 64 bytes a line, as readers expect inside \pict.
void AppendPicture(std::string& out, const Picture& picture) {
  out += "{\\pict\\pngblip\\picw" + std::to_string(picture.widthPixels) + "\\pich" +
         std::to_string(picture.heightPixels) + "\\picwgoal" + std::to_string(picture.widthTwips) + "\\pichgoal" +
         std::to_string(picture.heightTwips);
  constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < picture.png.size(); ++i) {
    if (i % 64 == 0) out += '\n';
    const auto byte = static_cast<unsigned char>(picture.png[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  out += "}";
}

}  // namespace

std::string WriteDocument(const std::vector<Paragraph>& paragraphs) {
  std::vector<std::string> fonts;
  std::vector<Color> colors;
  std::string body;
  const CharFormat plain;
  IndexIn(fonts, plain.fontFamily);  // the document's default font, \deff0
  bool first = true;
  for (const Paragraph& paragraph : paragraphs) {
    if (!first) body += "\\par\n";
    first = false;
    body += "\\pard";
    body += AlignmentWord(paragraph.alignment);
    if (paragraph.runs.empty()) {
      // An empty line still has the size of the default font, as in the area.
      AppendFormat(body, plain, 0, 1 + IndexIn(colors, plain.color));
    }
    for (const Run& run : paragraph.runs) {
      AppendFormat(body, run.format, IndexIn(fonts, run.format.fontFamily),
                   1 + IndexIn(colors, run.format.color));
      if (run.picture) {
        AppendPicture(body, *run.picture);
      } else {
        AppendText(body, run.text);
      }
    }
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    AppendFontName(out, fonts[i]);
    out += ";}";
  }
  out += "}\n{\\colortbl;";
  for (const Color& color : colors) {
    out += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) +
           "\\blue" + std::to_string(color.blue) + ";";
  }
  out += "}\n";
  out += body;
  out += "}\n";
  return out;
}

}  // namespace veltara::rtf
