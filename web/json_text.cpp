// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/json_text.h"

namespace veltara::web {

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json;
  json.reserve(text.size() + 2);
  json += '"';
  // Whole runs of plain characters at once: a report is some 2,500 bytes
  // with nothing to escape, and appending them one by one cost more than the
  // calculation in WebAssembly.
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    json.append(text.data() + plainFrom, i - plainFrom);
    plainFrom = i + 1;
    if (byte >= 0x20) {
      json += '\\';
      json += text[i];
    } else {
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      json.append(escape, sizeof escape);
    }
  }
  json.append(text.data() + plainFrom, text.size() - plainFrom);
  json += '"';
  return json;
}

std::string JsonStringOrNull(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string JsonArray(const std::vector<std::string>& strings) {
  std::vector<std::string> values;
  values.reserve(strings.size());
  for (const std::string& text : strings) values.push_back(JsonString(text));
  return JsonArrayOfValues(values);
}

std::string JsonArrayOfValues(const std::vector<std::string>& values) {
  std::string json = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) json += ',';
    json += values[i];
  }
  json += ']';
  return json;
}

void JsonObject::Add(std::string_view name, std::string_view value) {
  if (text_.size() > 1) text_ += ',';
  text_ += JsonString(name);
  text_ += ':';
  text_ += value;
}

}  // namespace veltara::web
