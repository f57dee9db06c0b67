// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture formats the program writes, told apart by the file's extension
// alone, so that the command line can refuse a name before it draws anything.

#include <optional>
#include <string_view>

namespace veltara {

enum class ImageFormat { kSvg, kPdf, kPng };

// By the extension, in any case: "mohr.svg" → kSvg, "a/B.PDF" → kPdf,
// "x.png" → kPng; "x.jpg", "svg", "dir.svg/x" → none.
std::optional<ImageFormat> ImageFormatForPath(std::string_view path);

}  // namespace veltara
