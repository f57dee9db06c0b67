// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeJpeg and ReadJpegSize on any bytes, in both colour modes. Every input
// ends in EJPEG or in a whole picture: the size its header gives, every row
// there, and in the palette mode 1 to 236 colours with every index naming one.
// Nothing is printed and nothing ends the process (libjpeg's default error
// handling would call exit()).

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "picture/jpeg_decoder.h"

namespace {

using veltara::fuzz::Expect;
using veltara::fuzz::Finding;
namespace picture = veltara::picture;

void CheckPicture(const picture::DecodedPicture& p, picture::ColourMode mode, const picture::PictureSize& header) {
  const bool palette = mode == picture::ColourMode::kPalette;
  Expect(p.width == header.width && p.height == header.height,
         "decoded " + std::to_string(p.width) + " x " + std::to_string(p.height) + " where the header says " +
             std::to_string(header.width) + " x " + std::to_string(header.height));
  Expect(std::int64_t{p.width} * p.height <= picture::kMaxPixels, "a picture past the size limit");
  Expect(p.bytesPerPixel == (palette ? 1 : 3), "wrong bytes per pixel");
  Expect(p.pixels.size() == std::size_t(p.width) * p.height * p.bytesPerPixel, "pixel count off");
  if (!palette) {
    Expect(p.palette.empty(), "a palette in true colour");
    return;
  }
  Expect(!p.palette.empty() && p.palette.size() <= std::size_t(picture::kPaletteColours),
         std::to_string(p.palette.size()) + " palette colours");
  for (const std::uint8_t index : p.pixels) Expect(index < p.palette.size(), "an index past the palette");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();  // as the program decodes: under the calculation's FPU mode
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::optional<picture::PictureSize> header;
  try {
    header = picture::ReadJpegSize(bytes);
  } catch (const veltara::EJPEG&) {
  }
  for (const picture::ColourMode mode : {picture::ColourMode::kTrueColour, picture::ColourMode::kPalette}) {
    try {
      const picture::DecodedPicture decoded = picture::DecodeJpeg(bytes, mode);
      Expect(header.has_value(), "decoded a picture whose header does not read");
      CheckPicture(decoded, mode, *header);
    } catch (const veltara::EJPEG& error) {
      Expect(error.message().rfind("JPEG error: ", 0) == 0, "EJPEG without its prefix: " + error.message());
    } catch (const std::bad_alloc&) {
      Finding("out of memory below the size limit");
    }
    veltara::fuzz::ExpectArithmeticMode("DecodeJpeg");
  }
  return 0;
}
