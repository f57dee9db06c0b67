// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_format.h"

#include <cctype>
#include <string>

namespace veltara {

// Isolates the last path component, then compares what follows its final dot, lowercased, with
// three known endings.
std::optional<ImageFormat> ImageFormatForPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A leading dot alone starts no extension, so ".png" gives none.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string extension;
  // std::tolower is undefined for negative values other than EOF, which non-ASCII bytes become
  // where char is signed.
  for (char c : name.substr(dot + 1)) extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "svg") return ImageFormat::kSvg;
  if (extension == "pdf") return ImageFormat::kPdf;
  if (extension == "png") return ImageFormat::kPng;
  return std::nullopt;
}

}  // namespace veltara
