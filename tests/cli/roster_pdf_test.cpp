// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's PDFs through the real veltara-report binary, read back with
// poppler (pdfinfo, pdftotext, pdffonts, pdfimages) as a teacher's viewer
// would read them: page by page, text as text.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "shell.h"

namespace {

namespace fs = std::filesystem;

using veltara::testing::Quote;
using veltara::testing::Shell;
using Ran = veltara::testing::ShellResult;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  return text;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr const char* kDiagramTitle = "Кръг на Мор (Kryg na Mor)";

// A page as pdftoppm renders it (binary PPM, 8 bits a channel).
struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  static Raster Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Raster raster;
    in >> magic >> raster.width >> raster.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255) return {};
    raster.rgb.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), static_cast<std::streamsize>(raster.rgb.size()));
    return in ? raster : Raster{};
  }
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
};

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// How much of `ink` a pixel holds over white paper, 0 … 1; -1 when the
// pixel is not a mix of the two (another colour, or a smear).
double Coverage(std::uint32_t pixel, std::uint32_t ink) {
  double sum = 0, lowest = 2, highest = -1;
  for (const int shift : {16, 8, 0}) {
    const double a = (255.0 - Channel(pixel, shift)) / (255.0 - Channel(ink, shift));
    sum += a;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  return highest - lowest <= 0.15 ? std::clamp(sum / 3, 0.0, 1.0) : -1;
}

// The pixels of one crossing of the stroke along a row, from paper to paper.
struct Crossing {
  double pixels = 0;   // touched: not paper
  double full = 0;     // of those, the stroke's own colour (at least 85 %)
  double darkest = 0;  // the highest coverage met
};

// The circle is the largest coloured thing on the page: its colour is the one
// most pixels have, greys aside. Its box is that of the pixels of that colour
// (its centre's dot and name lie inside), and rows through its middle third
// cross its left and right sides almost square to the stroke.
std::vector<Crossing> CircleCrossings(const Raster& raster) {
  std::map<std::uint32_t, std::size_t> counts;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      const std::uint32_t c = raster.at(x, y);
      const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
      if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++counts[c];
    }
  }
  if (counts.empty()) return {};
  const std::uint32_t ink =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  int left = raster.width, right = -1, top = raster.height, bottom = -1;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (raster.at(x, y) != ink) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  const auto touched = [](std::uint32_t c) { return std::min({Channel(c, 16), Channel(c, 8), Channel(c, 0)}) < 245; };
  std::vector<Crossing> crossings;
  const int middle = (top + bottom) / 2, radius = (bottom - top) / 2;
  for (int k = -3; k <= 3; ++k) {
    if (k == 0) continue;  // the σ axis runs there
    const int y = middle + k * radius / 8;
    for (const int step : {1, -1}) {
      int x = step > 0 ? left - 4 : right + 4;
      while (x >= 0 && x < raster.width && !touched(raster.at(x, y))) x += step;
      Crossing crossing;
      for (; x >= 0 && x < raster.width && touched(raster.at(x, y)); x += step) {
        const double a = Coverage(raster.at(x, y), ink);
        ++crossing.pixels;
        if (a >= 0.85) ++crossing.full;
        crossing.darkest = std::max(crossing.darkest, a);
      }
      crossings.push_back(crossing);
    }
  }
  return crossings;
}

// Line 2 is not a faculty number, line 3 cannot be read as CSV, and a blank
// line stands between them and the rest: page n must still be line n.
constexpr const char* kRoster =
    "30861,Иван Петров\r\n"
    "12ab,Мария Иванова\r\n"
    "1234,\"Petrova, Ana\n"
    "\n"
    "   \n"
    "0000,\"Doe, John\"\n"
    "9999\n";

struct SheetPage {
  const char* heading;  // the name, or the faculty number when there is none
  const char* facultyNumber;
  std::vector<const char*> values;  // empty: the page of a line that gives no exercise
};

const std::vector<SheetPage> kSheetPages = {
    {"Иван Петров", "30861", {"σx = 8", "σy = 12.6", "τxy = 4", "α = 37"}},
    {"Мария Иванова", "12ab", {}},
    {"1234,\"Petrova, Ana", "1234,\"Petrova, Ana", {}},
    {"Doe, John", "0000", {"σx = 2", "σy = 5", "τxy = 4", "α = 20"}},
    {"9999", "9999", {"σx = -11", "σy = -15.8", "τxy = -13", "α = -56"}},
};

class RosterPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veltara-roster-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    roster_ = write("roster.txt", kRoster);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const char* name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // veltara-report with `args`; stderr goes to err_.
  int run(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null") {
    std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG LC_ALL=C " + Quote(VELTARA_REPORT_BINARY);
    for (const std::string& arg : args) command += " " + Quote(arg);
    const std::string errFile = (folder_ / "err").string();
    command += " <" + Quote(stdinFile) + " 2>" + Quote(errFile);
    const int status = Shell(command).status;
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    err_ = err.str();
    fs::remove(errFile);
    return status;
  }

  static void needs(const char* tool) {
    if (Shell(std::string("command -v ") + tool + " >/dev/null").status != 0) {
      FAIL() << tool << " is not installed: ./dev test installs it";
    }
  }

  static std::string page(const std::string& pdf, int n) {
    return Shell("pdftotext -enc UTF-8 -f " + std::to_string(n) + " -l " + std::to_string(n) + " " + Quote(pdf) + " -")
        .out;
  }

  static int pages(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::string roster_;
  std::string err_;
};

TEST_F(RosterPdf, SheetsHaveOnePagePerRosterLine) {
  needs("pdftotext");
  const std::string pdf = (folder_ / "sheets.pdf").string();
  ASSERT_EQ(run({"--sheets", roster_, "--pdf", pdf}), 0) << err_;
  ASSERT_EQ(pages(pdf), static_cast<int>(kSheetPages.size()));

  for (std::size_t i = 0; i < kSheetPages.size(); ++i) {
    const SheetPage& expected = kSheetPages[i];
    const std::string text = page(pdf, static_cast<int>(i + 1));
    SCOPED_TRACE("page " + std::to_string(i + 1) + ":\n" + text);
    EXPECT_TRUE(text.starts_with(expected.heading));
    EXPECT_TRUE(Contains(text, std::string("Факултетен номер (Fakulteten nomer): ") + expected.facultyNumber));
    EXPECT_TRUE(Contains(WithoutBlanks(text), std::to_string(i + 1) + "/" + std::to_string(kSheetPages.size())));
    if (expected.values.empty()) {
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultCyrillic));
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultLatin));
      EXPECT_FALSE(Contains(text, "σx"));
      continue;
    }
    for (const char* value : expected.values) EXPECT_TRUE(Contains(text, value)) << value;
    // The three tasks as the report heads its sections, with this α.
    const std::string alpha = std::string(expected.values[3]).substr(std::string("α = ").size());
    for (const veltara::SectionHeading& task : veltara::ReportSectionHeadings(alpha)) {
      EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks(task.cyrillic))) << task.cyrillic;
      EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks(task.latin))) << task.latin;
    }
    EXPECT_TRUE(Contains(text, "Решение (Re6enie):"));
  }
  // Each line that gives no exercise is named on stderr.
  EXPECT_TRUE(Contains(err_, "line 2: '12ab' is not a valid faculty number")) << err_;
  EXPECT_TRUE(Contains(err_, "line 3: cannot be read: a quote is opened and not closed")) << err_;
}

// A line's own variant, else --variant's: its values on the sheet and in the
// booklet, with the line "Вариант K (Variant K)" under the faculty number; a
// page of variant 0 has no such line.
TEST_F(RosterPdf, ReissuedExercisesPrintTheirVariant) {
  needs("pdftotext");
  const std::string roster = write("variants.csv", "30861,Иван Петров,3\n30861,Мария\n30861,Ана,0\n");
  const auto values = [](int variant) {
    const veltara::InitialValues v = veltara::DeriveInitialValues("30861", variant).values;
    return std::vector<std::string>{"σx = " + v.sigmaX, "σy = " + v.sigmaY, "τxy = " + v.tauXY, "α = " + v.alpha};
  };
  for (const char* document : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(document);
    const std::string pdf = (folder_ / "variants.pdf").string();
    ASSERT_EQ(run({document, roster, "--pdf", pdf, "--variant", "5"}), 0) << err_;
    const std::string first = page(pdf, 1);
    EXPECT_TRUE(Contains(first, "Вариант 3 (Variant 3)")) << first;
    for (const std::string& value : values(3)) EXPECT_TRUE(Contains(first, value)) << value << "\n" << first;
    const std::string booklet = Shell("pdftotext -enc UTF-8 " + Quote(pdf) + " -").out;
    EXPECT_TRUE(Contains(booklet, "Вариант 5 (Variant 5)")) << booklet;
    for (const std::string& value : values(5)) EXPECT_TRUE(Contains(booklet, value)) << value;
    for (const std::string& value : values(0)) EXPECT_TRUE(Contains(booklet, value)) << value;
    EXPECT_FALSE(Contains(booklet, "Вариант 0")) << booklet;
  }
}

TEST_F(RosterPdf, AnyLineStaysOnePageOfTheSheets) {
  needs("pdftotext");
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "Иванова-Петрова ";
  const std::string roster = write("long.txt", "30861," + longName + "\n" + std::string(3000, '7') + "\n0000,Ана\n");
  const std::string pdf = (folder_ / "long.pdf").string();
  ASSERT_EQ(run({"--sheets", roster, "--pdf", pdf}), 0) << err_;
  EXPECT_EQ(pages(pdf), 3);
  EXPECT_TRUE(page(pdf, 1).starts_with("Иванова-Петрова"));
  EXPECT_TRUE(Contains(page(pdf, 1), "σy = 12.6"));
  EXPECT_TRUE(Contains(page(pdf, 2), "σx = -9"));  // digits after the fourth do not matter
  EXPECT_TRUE(page(pdf, 3).starts_with("Ана"));
}

TEST_F(RosterPdf, BothDocumentsAreA4WithTitleAndEmbeddedFonts) {
  needs("pdffonts");
  for (const char* option : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(option);
    const std::string pdf = (folder_ / "doc.pdf").string();
    ASSERT_EQ(run({option, roster_, "--pdf", pdf}), 0) << err_;
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    EXPECT_TRUE(Contains(info, "(A4)")) << info;
    EXPECT_TRUE(Contains(info, std::string("Title:           ") +
                                   (option == std::string("--sheets") ? "Задачи (Zada4i): roster.txt"
                                                                      : "Решения (Re6eniq): roster.txt")))
        << info;
    // Every font embedded: below the two header lines, each row says "yes" under "emb".
    const std::string fonts = Shell("pdffonts " + Quote(pdf) + " | tail -n +3").out;
    ASSERT_FALSE(fonts.empty());
    std::istringstream rows(fonts);
    for (std::string row; std::getline(rows, row);) {
      EXPECT_TRUE(Contains(row, "Liberation")) << row;
      EXPECT_TRUE(Contains(row, " yes ")) << row;
    }
  }
}

// Every PDF the program writes: drawn as vectors and text, no picture in it,
// each font embedded once for the whole document and only with the glyphs it
// uses (Liberation Sans alone is some 400 KB a style, and these stay far below).
TEST_F(RosterPdf, EveryPdfIsVectorsAndTextWithEachFontEmbeddedOnce) {
  needs("pdffonts");
  needs("pdfimages");
  const std::string pdf = (folder_ / "doc.pdf").string();
  const struct {
    const char* name;
    std::vector<std::string> args;
  } documents[] = {
      {"sheets", {"--sheets", roster_, "--pdf", pdf}},
      {"booklet", {"--solutions", roster_, "--pdf", pdf}},
      {"diagram", {"--diagram", pdf, "8", "12.6", "4", "37"}},
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document.name);
    ASSERT_EQ(run(document.args), 0) << err_;
    EXPECT_EQ(Shell("pdfimages -list " + Quote(pdf) + " | tail -n +3").out, "");
    // Below the two header lines: the font's name first, "emb" fifth from the end.
    const std::string fonts = Shell("pdffonts " + Quote(pdf) + " | awk 'NR > 2 { print $1, $(NF - 4) }'").out;
    std::istringstream rows(fonts);
    std::vector<std::string> names;
    for (std::string name, embedded; rows >> name >> embedded;) {
      EXPECT_EQ(embedded, "yes") << name;
      names.push_back(name);
    }
    EXPECT_FALSE(names.empty());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << fonts;
    EXPECT_LT(fs::file_size(pdf), 150'000u);
  }
}

TEST_F(RosterPdf, BookletHoldsEachReportAndItsDiagramAsText) {
  needs("pdfimages");
  const std::string pdf = (folder_ / "booklet.pdf").string();
  ASSERT_EQ(run({"--solutions", roster_, "--pdf", pdf}), 0) << err_;

  // Each entry starts a page, its heading the first text there, and takes one.
  const int count = pages(pdf);
  ASSERT_EQ(count, static_cast<int>(kSheetPages.size()));
  for (std::size_t i = 0; i < kSheetPages.size(); ++i) {
    const SheetPage& entry = kSheetPages[i];
    const std::string text = page(pdf, static_cast<int>(i + 1));
    SCOPED_TRACE(entry.heading + std::string(":\n") + text);
    EXPECT_TRUE(text.starts_with(entry.heading));
    if (entry.values.empty()) {
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultCyrillic));
      EXPECT_FALSE(Contains(text, kDiagramTitle));
      continue;
    }
    for (const char* value : entry.values) EXPECT_TRUE(Contains(text, value)) << value;
    const veltara::Derivation derivation = veltara::DeriveInitialValues(entry.facultyNumber);
    const veltara::StressSolution solution = veltara::SolveStressReport(derivation.values);
    // Every line of the report, in order (pdftotext joins runs of blanks).
    std::size_t from = 0;
    for (const veltara::ReportEvent& event : solution.report) {
      if (!event.isLine() || event.text.empty()) continue;
      const std::size_t at = WithoutBlanks(text).find(WithoutBlanks(event.text), from);
      EXPECT_NE(at, std::string::npos) << event.text;
      if (at != std::string::npos) from = at;
    }
    EXPECT_TRUE(Contains(text, "Bn(" + derivation.values.alpha + ") = " + *solution.figures[veltara::Quantity::Bn]));
    // The diagram is text too: its legend prints the report's numbers as the
    // report does, so each stands on the page at least twice.
    EXPECT_TRUE(Contains(text, kDiagramTitle));
    for (const veltara::Quantity quantity :
         {veltara::Quantity::B1, veltara::Quantity::Alfa1, veltara::Quantity::TauExtreme}) {
      const std::string& number = *solution.figures[quantity];
      EXPECT_GE(Occurrences(WithoutBlanks(text), number), 2u) << number;
    }
  }
  EXPECT_EQ(Shell("pdfimages -list " + Quote(pdf) + " | tail -n +3").out, "") << "the booklet holds images";
}

// Rendered as a viewer zooms, the circle's stroke stays a line as wide as it
// was drawn, dark in the middle with about a pixel of edge on either side at
// every zoom: drawn as vectors, not a picture enlarged into a smear (whose
// edges widen with the zoom: 4 such pixels at 300 dpi, 8 at 600).
TEST_F(RosterPdf, BookletCircleIsASharpLineAtEveryZoom) {
  needs("pdftoppm");
  const std::string roster = write("one.txt", "30861,Иван Петров\n");
  const std::string pdf = (folder_ / "one.pdf").string();
  ASSERT_EQ(run({"--solutions", roster, "--pdf", pdf}), 0) << err_;
  std::vector<double> widths, edges;
  for (const int dpi : {300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::string ppm = (folder_ / "page.ppm").string();
    ASSERT_EQ(Shell("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile " + Quote(pdf) + " " +
                    Quote((folder_ / "page").string())).status, 0);
    const Raster raster = Raster::Read(ppm);
    ASSERT_GT(raster.width, 0);
    const std::vector<Crossing> crossings = CircleCrossings(raster);
    ASSERT_GE(crossings.size(), 8u);
    std::vector<double> runs, blurred, darkest;
    for (const Crossing& c : crossings) {
      runs.push_back(c.pixels);
      blurred.push_back(c.pixels - c.full);
      darkest.push_back(c.darkest);
    }
    EXPECT_LE(Median(blurred), 3.0) << "pixels that are neither ink nor paper across the stroke";
    EXPECT_GE(Median(darkest), 0.9) << "the stroke's darkest pixel, 1 being the circle's own colour";
    widths.push_back(Median(runs));
    edges.push_back(Median(blurred));
  }
  // Twice the zoom, twice the width: the line scales, its edges do not.
  EXPECT_NEAR(widths[1], 2 * widths[0], 2.0);
  EXPECT_LE(edges[1], edges[0] + 1);
}

TEST_F(RosterPdf, RosterFromStandardInputWithTheDecimalSeparator) {
  needs("pdftotext");
  const std::string input = write("stdin.txt", "30861,Иван\n");
  for (const char* option : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(option);
    const std::string pdf = (folder_ / "comma.pdf").string();
    ASSERT_EQ(run({"--decimal-separator", ",", option, "-", "--pdf", pdf}, input), 0) << err_;
    EXPECT_EQ(pages(pdf), 1);
    const std::string text = page(pdf, 1);
    EXPECT_TRUE(Contains(text, "σy = 12,6")) << text;
    if (option == std::string("--solutions")) {
      EXPECT_TRUE(Contains(text, "Bn(37) = 13,5110808653742")) << text;
    }
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    EXPECT_TRUE(Contains(info, option == std::string("--sheets") ? "Title:           Задачи (Zada4i)\n"
                                                                 : "Title:           Решения (Re6eniq)\n"))
        << info;
  }
}

// U+0400 … U+04FF, Cyrillic: its UTF-8 lead bytes are 0xD0 … 0xD3.
bool HoldsCyrillic(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

// The lines of a page's text that hold a Cyrillic letter and are no part of
// any of `allowed` (the roster's names: the users' own words), one a line.
std::string CyrillicBeyond(const std::string& text, const std::vector<std::string>& allowed) {
  std::string found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!HoldsCyrillic(line)) continue;
    const bool theirs = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
      return Contains(WithoutBlanks(a), WithoutBlanks(line));
    });
    if (!theirs) found += line + "\n";
  }
  return found;
}

// With --language en both documents are in English throughout: the title,
// the headings, the tasks, the fault pages, each report as the core writes it
// in English and its diagram with the English foot; only the roster's names
// stay as typed. Page n is still line n.
TEST_F(RosterPdf, InEnglishEveryWordIsEnglishButTheNames) {
  needs("pdftotext");
  const std::vector<std::string> names = {"Иван Петров", "Мария Иванова"};
  for (const char* option : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(option);
    const bool sheets = option == std::string("--sheets");
    const std::string pdf = (folder_ / "en.pdf").string();
    ASSERT_EQ(run({option, roster_, "--pdf", pdf, "--language", "en"}), 0) << err_;
    ASSERT_EQ(pages(pdf), static_cast<int>(kSheetPages.size()));
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    EXPECT_TRUE(Contains(info, std::string("Title:           ") + (sheets ? "Tasks" : "Solutions") + ": roster.txt"))
        << info;
    // The terminal's lines were English already.
    EXPECT_TRUE(Contains(err_, "line 2: '12ab' is not a valid faculty number")) << err_;

    for (std::size_t i = 0; i < kSheetPages.size(); ++i) {
      const SheetPage& expected = kSheetPages[i];
      const std::string text = page(pdf, static_cast<int>(i + 1));
      SCOPED_TRACE("page " + std::to_string(i + 1) + ":\n" + text);
      EXPECT_TRUE(text.starts_with(expected.heading));
      EXPECT_TRUE(Contains(text, std::string("Faculty number: ") + expected.facultyNumber));
      std::vector<std::string> allowed = names;
      if (expected.values.empty()) {
        EXPECT_TRUE(Contains(text, "The faculty number is not valid !!!"));
        EXPECT_EQ(CyrillicBeyond(text, allowed), "");
        continue;
      }
      for (const char* value : expected.values) EXPECT_TRUE(Contains(text, value)) << value;
      const std::string alpha = std::string(expected.values[3]).substr(std::string("α = ").size());
      if (sheets) {
        EXPECT_TRUE(Contains(text, "Initial values:"));
        EXPECT_TRUE(Contains(text, "Tasks:"));
        EXPECT_TRUE(Contains(text, "Solution:"));
        for (const veltara::SectionHeading& task : veltara::ReportSectionHeadings(alpha)) {
          EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks(task.english))) << task.english;
          EXPECT_FALSE(Contains(WithoutBlanks(text), WithoutBlanks(task.latin))) << task.latin;
        }
      } else {
        // Every line of the English report, in order. The report's words are
        // the core's (held to English by its own tests): the booklet adds no
        // Cyrillic of its own around them.
        const veltara::StressSolution solution = veltara::SolveStressReport(
            veltara::DeriveInitialValues(expected.facultyNumber).values, veltara::Language::kEnglish);
        std::size_t from = 0;
        for (const veltara::ReportEvent& event : solution.report) {
          if (!event.isLine() || event.text.empty()) continue;
          allowed.push_back(event.text);
          const std::size_t at = WithoutBlanks(text).find(WithoutBlanks(event.text), from);
          EXPECT_NE(at, std::string::npos) << event.text;
          if (at != std::string::npos) from = at;
        }
        EXPECT_TRUE(Contains(text, "Mohr's circle"));
        EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks("N(σn; τn)")));
        EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks("τn = −τx′y′ of Gere and Hibbeler")));
        EXPECT_FALSE(Contains(text, kDiagramTitle));
      }
      EXPECT_EQ(CyrillicBeyond(text, allowed), "");
    }
  }
}

// The diagram's own PDF and PNG, which the module draws, follow --language
// as the SVG does: the PDF's title and every text of it in English.
TEST_F(RosterPdf, DiagramPdfInEnglish) {
  needs("pdftotext");
  const std::string pdf = (folder_ / "mohr.pdf").string(), png = (folder_ / "mohr.png").string();
  ASSERT_EQ(run({"--diagram", pdf, "--language", "en", "--step", "7", "8", "12.6", "4", "37"}), 0) << err_;
  const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
  EXPECT_TRUE(Contains(info, "Title:           Mohr's circle\n")) << info;
  const std::string text = Shell("pdftotext -enc UTF-8 " + Quote(pdf) + " -").out;
  EXPECT_EQ(CyrillicBeyond(text, {}), "");
  EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks("τn = −τx′y′ of Gere and Hibbeler"))) << text;
  EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks("σn(37) = σavg + (σx − σy)/2·cos 2α"))) << text;
  // The default stays bilingual, and the PNG is drawn in either.
  ASSERT_EQ(run({"--diagram", pdf, "8", "12.6", "4", "37"}), 0) << err_;
  EXPECT_TRUE(Contains(Shell("pdftotext -enc UTF-8 " + Quote(pdf) + " -").out, "опън (opyn)"));
  ASSERT_EQ(run({"--diagram", png, "--language", "en", "8", "12.6", "4", "37"}), 0) << err_;
  EXPECT_GT(fs::file_size(png), 10'000u);
}

// The class as three office machines save its roster: the same pages as the
// UTF-8 comma roster, and standard error says which was read as Windows-1251.
TEST_F(RosterPdf, OfficeMachinesRostersGiveTheSamePages) {
  needs("pdftotext");
  const auto sheets = [&](const std::string& roster) {
    const std::string pdf = (folder_ / "sheets.pdf").string();
    write("class.csv", roster);
    EXPECT_EQ(run({"--sheets", (folder_ / "class.csv").string(), "--pdf", pdf}), 0) << err_;
    return Shell("pdftotext -enc UTF-8 " + Quote(pdf) + " -").out;
  };
  const std::string utf8 = sheets("30861,Иван Петров\r\n30862,\"Петрова, Мария\"\r\n0000\r\n");
  EXPECT_EQ(err_, "");
  EXPECT_TRUE(utf8.starts_with("Иван Петров")) << utf8;
  EXPECT_TRUE(Contains(utf8, "Петрова, Мария")) << utf8;
  EXPECT_EQ(sheets("30861,\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\r\n"
                   "30862,\"\xCF\xE5\xF2\xF0\xEE\xE2\xE0, \xCC\xE0\xF0\xE8\xFF\"\r\n0000\r\n"),
            utf8);
  EXPECT_TRUE(Contains(err_, "class.csv: not UTF-8: read as Windows-1251 (Cyrillic)")) << err_;
  EXPECT_EQ(sheets("30861;Иван Петров\r\n30862;Петрова, Мария\r\n0000\r\n"), utf8);
  EXPECT_EQ(err_, "");
  // A name of two lines is one page, on one line.
  EXPECT_EQ(sheets("30861,\"Иван\nПетров\"\n30862;\"Петрова, Мария\"\n0000\n"), utf8);
}

TEST_F(RosterPdf, Utf16RosterIsRefusedWithWhatToDo) {
  std::string wide = "\xFF\xFE";
  for (const char c : std::string("30861,Ivan\r\n")) wide += std::string{c, '\0'};
  const std::string roster = write("wide.csv", wide);
  const std::string pdf = (folder_ / "wide.pdf").string();
  EXPECT_EQ(run({"--sheets", roster, "--pdf", pdf}), 2);
  EXPECT_TRUE(Contains(err_, "wide.csv: UTF-16 text")) << err_;
  EXPECT_TRUE(Contains(err_, "save it as UTF-8")) << err_;
  EXPECT_FALSE(fs::exists(pdf));
}

struct FailureRow {
  const char* name;
  std::vector<std::string> args;  // ROSTER, GOOD_ROSTER, TARGET, BLOCKED_TARGET stand for paths of the fixture
  const char* roster;             // the roster's text
  int status;
  const char* message;            // part of stderr
};
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class RosterPdfFails : public RosterPdf, public ::testing::WithParamInterface<FailureRow> {};

// A failed run leaves no file behind: neither the target nor a part of it.
TEST_P(RosterPdfFails, WithItsStatusAndNoFile) {
  const FailureRow& row = GetParam();
  write("roster.txt", row.roster);
  write("blocker", "a file where a folder should be");
  std::vector<std::string> args;
  for (const std::string& arg : row.args) {
    if (arg == "ROSTER") args.push_back(roster_);
    else if (arg == "MISSING_ROSTER") args.push_back((folder_ / "missing.txt").string());
    else if (arg == "FOLDER") args.push_back(folder_.string());
    else if (arg == "TARGET") args.push_back((folder_ / "out.pdf").string());
    else if (arg == "BLOCKED_TARGET") args.push_back((folder_ / "blocker" / "out.pdf").string());
    else args.push_back(arg);
  }
  EXPECT_EQ(run(args), row.status) << err_;
  EXPECT_TRUE(Contains(err_, row.message)) << err_;
  EXPECT_EQ(files(), (std::vector<std::string>{"blocker", "roster.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RosterPdfFails,
    ::testing::Values(
        FailureRow{"UnreadableRoster", {"--sheets", "MISSING_ROSTER", "--pdf", "TARGET"}, "30861\n", 66,
                   "cannot read"},
        FailureRow{"FolderAsRoster", {"--solutions", "FOLDER", "--pdf", "TARGET"}, "30861\n", 66,
                   "is a directory"},
        FailureRow{"TargetCannotBeCreated", {"--solutions", "ROSTER", "--pdf", "BLOCKED_TARGET"}, "30861\n", 73,
                   "Cannot create file"},
        FailureRow{"NoValidLine", {"--sheets", "ROSTER", "--pdf", "TARGET"}, "12ab\n\n123\n30861,\"x\n", 2,
                   "no line of the roster gives an exercise"},
        FailureRow{"EmptyRoster", {"--solutions", "ROSTER", "--pdf", "TARGET"}, "\n  \n", 2,
                   "no line of the roster gives an exercise"},
        FailureRow{"NoPdfFile", {"--sheets", "ROSTER"}, "30861\n", 64, "--sheets needs --pdf FILE"},
        FailureRow{"PdfWithoutRoster", {"--pdf", "TARGET", "8", "12.6", "4", "37"}, "30861\n", 64,
                   "--pdf goes with --sheets or --solutions"},
        FailureRow{"BothDocuments", {"--sheets", "ROSTER", "--solutions", "ROSTER", "--pdf", "TARGET"}, "30861\n", 64,
                   "exclude each other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterPdf, FailedWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(run({"--sheets", roster_, "--pdf", "/dev/full"}), 74) << err_;
  EXPECT_TRUE(Contains(err_, "Failed to Save Stream")) << err_;
}

}  // namespace
