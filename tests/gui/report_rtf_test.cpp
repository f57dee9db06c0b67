// SPDX-License-Identifier: GPL-3.0-or-later
// The report area as RTF: the runs and formats taken from the area, and the
// saved files read back by an independent reader, LibreOffice Writer, which
// must show the same lines, letters and fonts.

#include "gui/report_rtf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <QtTest>
#include <map>

#include "gui/diagram_window.h"
#include "gui/report_area.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// A paragraph as Writer read it: its text, and each run with its font.
struct ReadRun {
  QString text;
  QString font;
  bool bold = false;
};
struct ReadParagraph {
  QString text;
  std::vector<ReadRun> runs;
};

// Reads the paragraphs of a flat ODF text document (what Writer converts the
// RTF into): text:p elements in order, spans with their automatic styles.
std::vector<ReadParagraph> ParagraphsOf(const QString& fodt) {
  QFile file(fodt);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  struct TextStyle {
    QString font;
    bool bold = false;
  };
  std::map<QString, TextStyle> styles;
  QString style;
  std::vector<ReadParagraph> paragraphs;
  std::vector<QString> spanStyles;  // innermost last
  bool inBody = false;
  int inFrame = 0;  // a picture's frame holds its image data, not text of the line
  auto append = [&](const QString& text) {
    if (paragraphs.empty()) return;
    paragraphs.back().text += text;
    const QString& name = spanStyles.empty() ? QString() : spanStyles.back();
    const TextStyle& format = styles[name];
    paragraphs.back().runs.push_back({text, format.font, format.bold});
  };
  while (!xml.atEnd()) {
    xml.readNext();
    const QStringView name = xml.name();
    if (xml.isStartElement()) {
      const QXmlStreamAttributes attributes = xml.attributes();
      if (name == u"style") style = attributes.value("style:name").toString();
      if (name == u"text-properties") {
        TextStyle& format = styles[style];
        format.font = attributes.value("style:font-name").toString();
        format.bold = attributes.value("fo:font-weight") == u"bold";
      }
      if (name == u"text") inBody = true;
      if (name == u"frame") ++inFrame;
      if (!inBody) continue;
      if (name == u"p" || name == u"h") {
        paragraphs.emplace_back();
        spanStyles.push_back(attributes.value("text:style-name").toString());
      }
      if (name == u"span") spanStyles.push_back(attributes.value("text:style-name").toString());
      if (name == u"s") append(QString(attributes.value("text:c").toInt() > 0 ? attributes.value("text:c").toInt() : 1, ' '));
      if (name == u"tab") append(QStringLiteral("\t"));
      if (name == u"line-break") append(QString(QChar(0x2028)));
    } else if (xml.isEndElement() && inBody) {
      if (name == u"p" || name == u"h" || name == u"span") spanStyles.pop_back();
      if (name == u"frame") --inFrame;
    } else if (xml.isCharacters() && inBody && inFrame == 0 && !spanStyles.empty()) {
      append(xml.text().toString());
    }
  }
  if (xml.hasError()) qWarning("%s: %s", qPrintable(fodt), qPrintable(xml.errorString()));
  // Writer puts a six-per-em space before each space of a run of spaces; the
  // letters are the same.
  for (ReadParagraph& paragraph : paragraphs) {
    paragraph.text.remove(QChar(0x2006));
    for (ReadRun& run : paragraph.runs) run.text.remove(QChar(0x2006));
  }
  // Like the area, the empty paragraph after a final line break is no line.
  if (!paragraphs.empty() && paragraphs.back().text.isEmpty()) paragraphs.pop_back();
  return paragraphs;
}

struct ReadPicture {
  bool found = false;
  bool hasImage = false;
  double widthInches = 0, heightInches = 0;
};

double Inches(QStringView length) {
  static const std::map<QString, double> kPerInch{{"in", 1}, {"cm", 2.54}, {"mm", 25.4}, {"pt", 72}};
  for (const auto& [unit, perInch] : kPerInch) {
    if (length.endsWith(unit)) return length.chopped(unit.size()).toDouble() / perInch;
  }
  return -1;
}

// The first picture frame of a flat ODF text document, with its size.
ReadPicture PictureIn(const QString& fodt) {
  QFile file(fodt);
  ReadPicture picture;
  if (!file.open(QIODevice::ReadOnly)) return picture;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"frame" && !picture.found) {
      picture.found = true;
      picture.widthInches = Inches(xml.attributes().value("svg:width"));
      picture.heightInches = Inches(xml.attributes().value("svg:height"));
    }
    if (xml.name() == u"binary-data" && picture.found) picture.hasImage = !xml.readElementText().trimmed().isEmpty();
  }
  return picture;
}

}  // namespace

class ReportRtfTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture window_;
  QTemporaryDir folder_;

  // Formats the first occurrence of `word` in the area by hand.
  void format(const QString& word, const QTextCharFormat& format) {
    QTextCursor found = window_.reportArea()->document()->find(word);
    QVERIFY2(!found.isNull(), qPrintable(word));
    found.mergeCharFormat(format);
  }

  void typeLine(const QString& text) {
    QTextCursor cursor(window_.reportArea()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
  }

  // Saves the area through "Запамети" under `name` in the test folder.
  void saveAs(const QString& name) {
    SaveDialogAnswer answer;
    answer.folder = folder_.path();
    answer.typed = name;
    AnswerSaveDialog(window_.watcher(), answer);
    window_.click("Button3");
    QVERIFY(answer.shown);
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
  }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void init() { window_.openWindow(); }
  void cleanup() { window_.closeWindow(); }

  void halfPointsFromPixelAndPointSizes_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("halfPoints");
    QTest::newRow("window font 11 px is 8 pt") << 11 << -1.0 << 16;
    QTest::newRow("bold label 13 px is 10 pt") << 13 << -1.0 << 20;
    QTest::newRow("Greek letters 19 px are 14 pt") << 19 << -1.0 << 28;
    QTest::newRow("14 px has no whole point size") << 14 << -1.0 << 21;
    QTest::newRow("16 px is 12 pt") << 16 << -1.0 << 24;
    QTest::newRow("points stay points") << -1 << 10.5 << 21;
  }
  void halfPointsFromPixelAndPointSizes() {
    QFETCH(int, pixels);
    QFETCH(double, points);
    QFETCH(int, halfPoints);
    QFont font;
    if (pixels > 0) font.setPixelSize(pixels);
    if (points > 0) font.setPointSizeF(points);
    QCOMPARE(HalfPointsOf(font), halfPoints);
  }

  void runsCarryTheAreasFontAndHandFormatting() {
    QTextEdit& area = *window_.reportArea();
    ClearReportArea(area);
    AppendLine(area, QStringLiteral("σx = 30 MPa, ъгъл α"));
    QTextCharFormat fancy;
    fancy.setFontFamilies({QStringLiteral("Liberation Serif")});
    fancy.setFontWeight(QFont::Bold);
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setFontStrikeOut(true);
    fancy.setFontPointSize(12);
    fancy.setForeground(QColor(200, 0, 10));
    format(QStringLiteral("30"), fancy);
    const std::vector<rtf::Paragraph> paragraphs = DocumentParagraphs(*area.document(), {0, 0, 0});
    QCOMPARE(paragraphs.size(), size_t{2});  // the line, and the empty row after its break
    const std::vector<rtf::Run>& runs = paragraphs[0].runs;
    QCOMPARE(runs.size(), size_t{3});
    QCOMPARE(QString::fromStdString(runs[0].text), QStringLiteral("σx = "));
    QCOMPARE(runs[0].format.fontFamily, std::string("MS Sans Serif"));
    QCOMPARE(runs[0].format.halfPoints, 16);
    QVERIFY(!runs[0].format.bold && !runs[0].format.italic && !runs[0].format.underline && !runs[0].format.strikeOut);
    const rtf::CharFormat& by_hand = runs[1].format;
    QCOMPARE(QString::fromStdString(runs[1].text), QStringLiteral("30"));
    QCOMPARE(by_hand.fontFamily, std::string("Liberation Serif"));
    QCOMPARE(by_hand.halfPoints, 24);
    QVERIFY(by_hand.bold && by_hand.italic && by_hand.underline && by_hand.strikeOut);
    QVERIFY((by_hand.color == rtf::Color{200, 0, 10}));
    QCOMPARE(QString::fromStdString(runs[2].text), QStringLiteral(" MPa, ъгъл α"));
    QCOMPARE(runs[2].format.fontFamily, std::string("MS Sans Serif"));
    QCOMPARE(paragraphs[1].runs.front().format.halfPoints, 16);  // an empty line keeps the size
  }

  void savedReportsReadBackInLibreOffice() {
    if (QStandardPaths::findExecutable("soffice").isEmpty()) QFAIL("LibreOffice (soffice) is not installed: ./dev deps");
    // 1. The report of the default faculty number.
    window_.click("Button1");
    window_.click("Button2");
    const QStringList report = ReportLines(*window_.reportArea());
    saveAs("report");
    // 2. The same with a line typed and a word formatted by hand.
    typeLine(QStringLiteral("Ръчно добавен ред: σ = 12,5 MPa"));
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    serif.setFontWeight(QFont::Bold);
    format(QStringLiteral("добавен"), serif);
    const QStringList edited = ReportLines(*window_.reportArea());
    saveAs("edited");
    // 3. Text that is RTF syntax.
    ClearReportArea(*window_.reportArea());
    const QString syntax = QStringLiteral("{\\rtf1 \\par} \\b {x} \\u1046? \\'e0 }{");
    AppendLine(*window_.reportArea(), syntax);
    AppendLine(*window_.reportArea(), QStringLiteral("\tа\tб  в"));
    saveAs("syntax");
    // 4. Nothing at all.
    ClearReportArea(*window_.reportArea());
    saveAs("empty");
    // 5. The report with the diagram inserted after its fifth line.
    window_.click("Button2");
    InsertDiagramAfterLine(window_, 4);
    const QStringList withPicture = ReportLines(*window_.reportArea());
    saveAs("picture");

    QTemporaryDir profile;
    QProcess writer;
    const QStringList files{"report.rtf", "edited.rtf", "syntax.rtf", "empty.rtf", "picture.rtf"};
    QStringList arguments{"--headless", "--norestore",
                          "-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(),
                          "--convert-to", "fodt", "--outdir", folder_.filePath("read")};
    for (const QString& file : files) arguments << folder_.filePath(file);
    writer.start("soffice", arguments);
    QVERIFY2(writer.waitForFinished(180000), "LibreOffice did not finish");
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());

    auto read = [&](const QString& name) { return ParagraphsOf(folder_.filePath("read/" + name + ".fodt")); };
    auto texts = [](const std::vector<ReadParagraph>& paragraphs) {
      QStringList lines;
      for (const ReadParagraph& paragraph : paragraphs) lines << paragraph.text;
      return lines;
    };
    auto fonts = [](const std::vector<ReadParagraph>& paragraphs) {
      QSet<QString> names;
      for (const ReadParagraph& paragraph : paragraphs) {
        for (const ReadRun& run : paragraph.runs) {
          if (!run.text.isEmpty()) names.insert(run.font);
        }
      }
      return names;
    };

    const std::vector<ReadParagraph> readReport = read("report");
    QCOMPARE(texts(readReport), report);
    QCOMPARE(fonts(readReport), QSet<QString>{"MS Sans Serif"});
    // The letters that matter are there: Cyrillic, the degree sign, runs of spaces.
    for (const QString& letters : {QStringLiteral("Определяне"), QStringLiteral(" °"), QStringLiteral("    =>")}) {
      QVERIFY2(report.join('\n').contains(letters), qPrintable(letters));
    }

    const std::vector<ReadParagraph> readEdited = read("edited");
    QCOMPARE(texts(readEdited), edited);
    QCOMPARE(fonts(readEdited), (QSet<QString>{"MS Sans Serif", "Liberation Serif"}));
    bool formattedWordFound = false;
    for (const ReadRun& run : readEdited.back().runs) {
      if (run.text == QStringLiteral("добавен")) formattedWordFound = run.bold && run.font == "Liberation Serif";
    }
    QVERIFY2(formattedWordFound, "the word formatted by hand lost its font or weight");

    QCOMPARE(texts(read("syntax")), (QStringList{syntax, QStringLiteral("\tа\tб  в")}));
    QCOMPARE(texts(read("empty")), QStringList{});
    QVERIFY(QFile::exists(folder_.filePath("read/empty.fodt")));

    // The picture is there, as an image of its own, at its size: 600 × 440
    // pixels of the screen are 6.25 × 4.583 inches; the text around it stays.
    const ReadPicture picture = PictureIn(folder_.filePath("read/picture.fodt"));
    QVERIFY2(picture.found, "LibreOffice found no picture in the saved report");
    QVERIFY2(picture.hasImage, "the picture has no image data");
    QVERIFY2(qAbs(picture.widthInches - 6.25) < 0.01, qPrintable(QString::number(picture.widthInches)));
    QVERIFY2(qAbs(picture.heightInches - 4.5833) < 0.01, qPrintable(QString::number(picture.heightInches)));
    QStringList withoutPicture = withPicture;
    withoutPicture.replaceInStrings(QString(QChar::ObjectReplacementCharacter), QString());
    QCOMPARE(texts(read("picture")), withoutPicture);
  }

  // Pictures in the area become picture runs: PNG bytes, the image's own
  // pixels and the size shown, in twips.
  void picturesBecomePictureRuns() {
    window_.click("Button1");
    window_.click("Button2");
    InsertDiagramAfterLine(window_, 4);
    const std::vector<rtf::Paragraph> paragraphs = DocumentParagraphs(*window_.reportArea()->document(), {0, 0, 0});
    int pictures = 0;
    for (const rtf::Paragraph& paragraph : paragraphs) {
      for (const rtf::Run& run : paragraph.runs) {
        if (!run.picture) continue;
        ++pictures;
        QCOMPARE(run.picture->widthTwips, 600 * 15);
        QCOMPARE(run.picture->heightTwips, 440 * 15);
        QCOMPARE(run.picture->widthPixels, 1200);  // drawn twice as finely as shown
        const QImage image = QImage::fromData(QByteArray::fromStdString(run.picture->png), "PNG");
        QCOMPARE(image.size(), QSize(1200, 880));
      }
    }
    QCOMPARE(pictures, 1);
    QVERIFY(QString::fromStdString(ReportAreaRtf(*window_.reportArea())).contains("{\\pict\\pngblip\\picw1200\\pich880"));
  }
};

namespace {
const RegisterTestClass<ReportRtfTest> registration("ReportRtfTest");
}

}  // namespace veltara::gui::testing

#include "report_rtf_test.moc"
