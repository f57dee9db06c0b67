// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Just enough JSON to hand the page its results as one text: strings (UTF-8
// passed through; quotes, backslashes and control characters escaped, so
// whatever a value box held reads back as typed), arrays and objects of
// values already written.
//   JsonString("a\"b")                  → "a\"b" (with its quotes)
//   JsonArray({"8", "12.6"})            → ["8","12.6"]
//   JsonObject o; o.Add("error", "null"); o.Text() → {"error":null}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltara::web {

std::string JsonString(std::string_view text);
std::string JsonStringOrNull(const std::optional<std::string>& text);
std::string JsonArray(const std::vector<std::string>& strings);          // of strings
std::string JsonArrayOfValues(const std::vector<std::string>& values);   // of JSON values

class JsonObject {
 public:
  // `value` is JSON already: a JsonString, a number, true, false, null, …
  void Add(std::string_view name, std::string_view value);
  std::string Text() const { return text_ + '}'; }

 private:
  std::string text_ = "{";
};

}  // namespace veltara::web
