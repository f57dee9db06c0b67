// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's files, read back by readers that are not ours: librsvg's
// rsvg-convert for SVG, poppler's pdfinfo, pdftotext and pdffonts for PDF,
// and Qt's own PNG reader.

#include "diagram/diagram_export.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/file_store.h"
#include "core/stress_space.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"
#include "shell.h"

namespace veltara::diagram {
namespace {

namespace fs = std::filesystem;

// Errors go with the output: a reader's complaint is what a failure shows.
veltara::testing::ShellResult Shell(const std::string& command) { return veltara::testing::Shell(command + " 2>&1"); }
using Ran = veltara::testing::ShellResult;

class DiagramExport : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veltara-diagram-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string save(const MohrModel& model, const char* name, ImageFormat format, QSize size = kDefaultImageSize) {
    const std::string path = (folder_ / name).string();
    SaveDiagram(model, path, format, size);
    return path;
  }
  static void needs(const char* tool) {
    if (Shell(std::string("command -v ") + tool).status != 0) FAIL() << tool << " is not installed: ./dev test installs it";
  }

  fs::path folder_;
  const MohrModel worked_ = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
};

TEST_F(DiagramExport, SvgRendersInAnIndependentRenderer) {
  needs("rsvg-convert");
  // The state in space's dashed circles beside the exercise's, and a general state's alone.
  const InitialValues plane{"100", "20", "-20", "0"};
  const SpaceFigures planeSpace = SolveSpaceFigures(PlaneSpaceTexts(plane));
  SpaceTexts general = DefaultSpaceTexts();
  general.sigmaX = "100", general.sigmaY = "50", general.sigmaZ = "30", general.tauXY = "20";
  for (const auto& [name, model] :
       {std::pair{"worked.svg", BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}))},
        std::pair{"fault.svg", BuildMohrModel(SolveStressFigures({"7", "7", "0", "37"}))},
        std::pair{"huge.svg", BuildMohrModel(SolveStressFigures({"3e2000", "-1e2000", "2e2000", "1e21"}))},
        std::pair{"circles.svg", BuildMohrModel(SolveStressFigures(plane), &planeSpace)},
        std::pair{"general.svg", BuildSpaceModel(SolveSpaceFigures(general))}}) {
    const std::string svg = save(model, name, ImageFormat::kSvg);
    const Ran ran = Shell("rsvg-convert -o '" + svg + ".png' '" + svg + "'");
    EXPECT_EQ(ran.status, 0) << name << ": " << ran.out;
    const QImage rendered(QString::fromStdString(svg + ".png"));
    EXPECT_EQ(rendered.size(), kDefaultImageSize) << name;
  }
}

// Arcs run the way their turn says in both back ends: the SVG writer (read by
// rsvg-convert) and QPainter paint one display list alike.
TEST_F(DiagramExport, ArcsTurnTheSameWayInEveryBackEnd) {
  needs("rsvg-convert");
  struct Row {
    const char* name;
    double from, turn;
    double inked, blank;  // directions (degrees) the arc covers and misses
  };
  for (const Row& row : {Row{"quarter counterclockwise", 0, 90, 45, -45}, Row{"quarter clockwise", 0, -90, -45, 45},
                         Row{"three quarters", 90, 270, 200, 45}, Row{"long way back", 0, -300, 180, 30}}) {
    DisplayList list;
    list.items.push_back(ArcItem{{600, 440}, 200, row.from, row.turn, {Role::kInk, 12}});
    const std::string svg = (folder_ / "arc.svg").string();
    StoreFile(svg, WriteSvg(list, 1200, 880));
    ASSERT_EQ(Shell("rsvg-convert -o '" + svg + ".png' '" + svg + "'").status, 0);
    QImage painted(1200, 880, QImage::Format_RGB32);
    QPainter painter(&painted);
    PaintDisplayList(painter, QRectF(0, 0, 1200, 880), list);
    painter.end();
    for (const QImage& image : {QImage(QString::fromStdString(svg + ".png")), painted}) {
      auto at = [&](double degrees) {
        const double radians = degrees * M_PI / 180;
        return qGray(image.pixel(static_cast<int>(600 + 200 * std::cos(radians)),
                                 static_cast<int>(440 - 200 * std::sin(radians))));
      };
      EXPECT_LT(at(row.inked), 128) << row.name;
      EXPECT_GT(at(row.blank), 128) << row.name;
    }
  }
}

TEST_F(DiagramExport, PdfCarriesTheReportsTextsWithEmbeddedFonts) {
  needs("pdftotext");
  const std::string pdf = save(worked_, "worked.pdf", ImageFormat::kPdf);
  const Ran info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.out.find("Title:           Кръг на Мор (Kryg na Mor)"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page size:       900 x 660 pts"), std::string::npos) << info.out;
  const Ran text = Shell("pdftotext '" + pdf + "' -");
  for (const char* expected : {"Кръг на Мор (Kryg na Mor)", "13.5110808653742", "-3.31345132392613", "14.9141087980237",
                               "5.68589120197627", "59.9494509193073", "4.61410879802373", "10.3", "Главни площадки"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " in\n" << text.out;
  }
  // The "emb" column, counted from the end: a type name may hold spaces.
  const Ran embedded = Shell("pdffonts '" + pdf + "' | awk 'NR > 2 { print $(NF - 4) }' | sort -u");
  EXPECT_EQ(embedded.out, "yes\n");
}

TEST_F(DiagramExport, PngHasTheSizeAsked) {
  for (const QSize size : {kDefaultImageSize, QSize(640, 480), QSize(100, 100)}) {
    const std::string png = save(worked_, "worked.png", ImageFormat::kPng, size);
    const QImage image(QString::fromStdString(png), "PNG");
    EXPECT_EQ(image.size(), size);
  }
}

// The picture is drawn where the rectangle says, whatever its proportions,
// and the rest stays white.
TEST_F(DiagramExport, TheDrawingKeepsItsProportionsInAnyRectangle) {
  const QImage wide = DiagramImage(worked_, QSize(1200, 440));
  // 440 / 880 of the design: 600 wide, centred; the sides are white.
  EXPECT_EQ(wide.pixelColor(10, 220), QColor(Qt::white));
  EXPECT_EQ(wide.pixelColor(1190, 220), QColor(Qt::white));
  bool inked = false;
  for (int x = 300; x < 900 && !inked; ++x) inked = wide.pixelColor(x, 220) != QColor(Qt::white);
  EXPECT_TRUE(inked);
}

TEST_F(DiagramExport, AFailedSaveLeavesNoFile) {
  EXPECT_THROW(save(worked_, "missing/worked.svg", ImageFormat::kSvg), EFCreateError);
  EXPECT_TRUE(fs::is_empty(folder_));
  try {
    SaveDiagram(worked_, "/dev/full", ImageFormat::kPng);
    FAIL() << "no exception";
  } catch (const EStreamError& error) {
    EXPECT_STREQ(error.what(), kFailedToSaveStream);
  }
}

}  // namespace
}  // namespace veltara::diagram
