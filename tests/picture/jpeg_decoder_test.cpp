// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decoder on the About picture and on broken copies of it.

#include "picture/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace veltara::picture {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<int, 3>;

static_assert(std::is_base_of_v<Exception, EJPEG>, "the default error display shows veltara::Exception");

Bytes AboutPicture() {
  std::ifstream file(VELTARA_SOURCE_DIR "/assets/about/about.jpg", std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.empty()) ADD_FAILURE() << "assets/about/about.jpg is missing";
  return bytes;
}

// Where marker FF `code` starts, or npos.
std::size_t FindMarker(const Bytes& bytes, std::uint8_t code) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
  }
  return std::string::npos;
}

constexpr std::uint8_t kBaselineFrame = 0xC0;  // SOF0
constexpr std::uint8_t kStartOfScan = 0xDA;    // SOS

// Colours that scripts/gen_about_picture.py guarantees over a square of 13
// pixels around each point (its GUARANTEED_POINTS).
struct GuaranteedPoint {
  const char* what;
  int x, y;
  Rgb colour;
};
constexpr GuaranteedPoint kGuaranteed[] = {
    {"ground, left", 30, 150, {0x13, 0x1B, 0x2B}},
    {"ground, top right", 370, 30, {0x13, 0x1B, 0x2B}},
    {"ground, bottom right", 380, 500, {0x13, 0x1B, 0x2B}},
    {"inside the element", 172, 195, {0x25, 0x35, 0x50}},
    {"inside Mohr's circle", 195, 395, {0x1B, 0x28, 0x40}},
};
// What JPEG at quality 90 may change in a flat area.
constexpr int kJpegLoss = 6;

Rgb PixelAt(const DecodedPicture& picture, int x, int y) {
  const std::uint8_t* p = picture.row(y) + std::size_t(x) * picture.bytesPerPixel;
  if (picture.bytesPerPixel == 3) return {p[0], p[1], p[2]};
  const auto& colour = picture.palette.at(*p);
  return {colour[0], colour[1], colour[2]};
}

// The mean colour of the 9 × 9 pixels around x, y.
Rgb MeanAround(const DecodedPicture& picture, int x, int y) {
  Rgb sum{};
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const Rgb c = PixelAt(picture, x + dx, y + dy);
      for (int k = 0; k < 3; ++k) sum[k] += c[k];
    }
  }
  for (int& s : sum) s = (s + 40) / 81;
  return sum;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(a[k] - b[k]) > tolerance) return false;
  }
  return true;
}

std::string Show(const Rgb& c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

TEST(JpegDecoder, AboutPictureIsABaselineJpegOfThreeComponents) {
  const Bytes bytes = AboutPicture();
  const std::size_t frame = FindMarker(bytes, kBaselineFrame);
  ASSERT_NE(frame, std::string::npos) << "no baseline frame header";
  // FF C0, length (2), precision (1), height (2), width (2), components (1).
  EXPECT_EQ(bytes[frame + 4], 8);
  EXPECT_EQ(bytes[frame + 9], 3);
  EXPECT_EQ(ReadJpegSize(bytes), (PictureSize{400, 513}));
}

TEST(JpegDecoder, TrueColourIsTheWholePictureAsDrawn) {
  const DecodedPicture picture = DecodeJpeg(AboutPicture(), ColourMode::kTrueColour);
  EXPECT_EQ(picture.width, 400);
  EXPECT_EQ(picture.height, 513);
  EXPECT_EQ(picture.bytesPerPixel, 3);
  EXPECT_EQ(picture.pixels.size(), 400u * 513u * 3u);
  EXPECT_TRUE(picture.palette.empty());
  // The element lies above Mohr's circle and both have colours of their own,
  // so rows upside down or channels swapped show here.
  for (const GuaranteedPoint& point : kGuaranteed) {
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-5, -5}, {5, 5}, {-5, 5}, {5, -5}}) {
      const Rgb seen = PixelAt(picture, point.x + dx, point.y + dy);
      EXPECT_TRUE(Near(seen, point.colour, kJpegLoss))
          << point.what << " at " << point.x + dx << "," << point.y + dy << ": " << Show(seen) << ", drawn "
          << Show(point.colour);
    }
  }
}

TEST(JpegDecoder, PaletteHasAtMost236ColoursAndKeepsThePicture) {
  const Bytes bytes = AboutPicture();
  const DecodedPicture full = DecodeJpeg(bytes, ColourMode::kTrueColour);
  const DecodedPicture reduced = DecodeJpeg(bytes, ColourMode::kPalette);
  ASSERT_EQ(reduced.width, 400);
  ASSERT_EQ(reduced.height, 513);
  ASSERT_EQ(reduced.bytesPerPixel, 1);
  ASSERT_EQ(reduced.pixels.size(), 400u * 513u);
  ASSERT_GE(reduced.palette.size(), 1u);
  EXPECT_LE(reduced.palette.size(), std::size_t(kPaletteColours));
  // Every index names a colour of the map (PixelAt would throw otherwise),
  // and the picture uses at most 236 colours in all.
  std::set<Rgb> used;
  long long error = 0;
  for (int y = 0; y < reduced.height; ++y) {
    for (int x = 0; x < reduced.width; ++x) {
      ASSERT_LT(reduced.row(y)[x], reduced.palette.size()) << "at " << x << "," << y;
      const Rgb c = PixelAt(reduced, x, y);
      used.insert(c);
      const Rgb f = PixelAt(full, x, y);
      for (int k = 0; k < 3; ++k) error += std::abs(c[k] - f[k]);
    }
  }
  EXPECT_LE(used.size(), std::size_t(kPaletteColours));
  // Dithering spreads the error over neighbours, so the comparison is of
  // areas and of the mean: a wrong colour map or row order is far off.
  const double meanError = double(error) / (400.0 * 513.0 * 3.0);
  EXPECT_LT(meanError, 3.0);
  for (const GuaranteedPoint& point : kGuaranteed) {
    const Rgb seen = MeanAround(reduced, point.x, point.y);
    EXPECT_TRUE(Near(seen, point.colour, kJpegLoss)) << point.what << ": " << Show(seen);
  }
}

// Broken copies of the About picture, and bytes that never were one.
struct BrokenCase {
  const char* name;
  Bytes bytes;
  const char* messagePart;  // what libjpeg (or the size limit) says
  bool headerReads;         // ReadJpegSize still succeeds
};

std::vector<BrokenCase> BrokenCases() {
  const Bytes whole = AboutPicture();
  const std::size_t scan = FindMarker(whole, kStartOfScan);
  const std::size_t frame = FindMarker(whole, kBaselineFrame);
  auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)); };

  Bytes random(4096);
  std::mt19937 generator(20260101);
  for (auto& b : random) b = static_cast<std::uint8_t>(generator());

  Bytes endInsideScan = whole;
  const std::size_t middle = scan + (whole.size() - scan) / 2;
  endInsideScan[middle] = 0xFF;
  endInsideScan[middle + 1] = 0xD9;  // EOI where entropy-coded data should be

  Bytes huge = whole;
  huge[frame + 5] = 0xFD, huge[frame + 6] = 0xE8;  // height 65000
  huge[frame + 7] = 0xFD, huge[frame + 8] = 0xE8;  // width 65000

  return {
      {"empty", {}, "Empty input file", false},
      {"random bytes", random, "Not a JPEG file", false},
      {"start of image marker only", cut(2), "Premature end of JPEG file", false},
      {"cut inside the header", cut(100), "Premature end of JPEG file", false},
      {"cut at the start of the scan", cut(scan + 20), "Premature end of JPEG file", true},
      {"cut in the middle of the scan", cut(middle), "Premature end of JPEG file", true},
      {"without its end marker", cut(whole.size() - 2), "Premature end of JPEG file", true},
      {"end marker inside the scan", endInsideScan, "Corrupt JPEG data", true},
      {"65000 x 65000 pixels", huge, "Picture of 65000 x 65000 pixels is too large", true},
  };
}

TEST(JpegDecoder, BrokenDataThrowsEJPEGInEitherMode) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.name);
    for (const ColourMode mode : {ColourMode::kTrueColour, ColourMode::kPalette}) {
      try {
        DecodeJpeg(c.bytes, mode);
        ADD_FAILURE() << "decoded without an error";
      } catch (const EJPEG& error) {
        EXPECT_EQ(error.message().rfind("JPEG error: ", 0), 0u) << error.message();
        EXPECT_NE(error.message().find(c.messagePart), std::string::npos) << error.message();
      }
    }
    if (c.headerReads) {
      EXPECT_NO_THROW(ReadJpegSize(c.bytes));
    } else {
      EXPECT_THROW(ReadJpegSize(c.bytes), EJPEG);
    }
  }
}

TEST(JpegDecoder, AFailureLeavesTheNextDecodeWhole) {
  // libjpeg's state is per call: a failure in one leaves nothing behind.
  const Bytes whole = AboutPicture();
  EXPECT_THROW(DecodeJpeg(Bytes(whole.begin(), whole.begin() + 1000), ColourMode::kPalette), EJPEG);
  const DecodedPicture picture = DecodeJpeg(whole, ColourMode::kTrueColour);
  EXPECT_TRUE(Near(PixelAt(picture, 172, 195), kGuaranteed[3].colour, kJpegLoss));
}

}  // namespace
}  // namespace veltara::picture
