// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG pictures decoded with libjpeg, at full size and in colour.
//
// Two outputs, chosen by the caller for the display the picture goes to:
//   ColourMode::kTrueColour  24 bits per pixel, rows of R, G, B bytes;
//   ColourMode::kPalette     one byte per pixel, an index into at most
//                            kPaletteColours colours that libjpeg's own
//                            two-pass quantiser picks for this picture, with
//                            Floyd-Steinberg dithering (displays of 8 bits
//                            per pixel or fewer, whose system palette keeps
//                            20 colours for itself out of 256).
// Rows are packed (no padding) and top row first.
//
// Any JPEG that libjpeg reads is accepted: baseline or progressive, three
// components or one (a grey picture comes out as grey RGB). Data that is no
// whole JPEG picture throws EJPEG with libjpeg's own description: not a JPEG
// at all, a damaged stream, or data that ends early. libjpeg only warns about
// corrupt or truncated data and would fill the rest of the picture with grey;
// here every warning is a failure, so a picture is either all there or not
// shown. Nothing is printed, and the process is never ended.
//
// Example: the About picture gives width 400, height 513 and 400 × 513 × 3
// bytes in kTrueColour; the first 100 bytes of it throw
// EJPEG("JPEG error: Premature end of JPEG file").

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/exceptions.h"

namespace veltara {

// A picture that libjpeg cannot decode; the message is libjpeg's, after
// "JPEG error: ".
class EJPEG : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace veltara

namespace veltara::picture {

enum class ColourMode { kTrueColour, kPalette };

inline constexpr int kPaletteColours = 236;

// Pictures larger than this many pixels are refused (EJPEG) before any pixel
// memory is taken (4096 × 4096 is the largest square): a damaged or hostile
// header can claim up to 65500 × 65500.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct DecodedPicture {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;  // 3 in kTrueColour, 1 in kPalette
  // height rows of width × bytesPerPixel bytes.
  std::vector<std::uint8_t> pixels;
  // kPalette only: the colours the indices name, R, G, B each; 1 to
  // kPaletteColours of them, every index in pixels below its size.
  std::vector<std::array<std::uint8_t, 3>> palette;

  const std::uint8_t* row(int y) const { return pixels.data() + std::size_t(y) * width * bytesPerPixel; }
};

// The size in the picture's header, without decoding it. Throws EJPEG when
// the data does not start with a JPEG header that libjpeg accepts.
PictureSize ReadJpegSize(std::span<const std::uint8_t> data);

// The whole picture. Throws EJPEG as described above, std::bad_alloc when
// memory runs out.
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data, ColourMode mode);

}  // namespace veltara::picture
