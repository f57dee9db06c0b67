// SPDX-License-Identifier: GPL-3.0-or-later
// The picture control and its JPEG decoding: decoded on the first paint and
// kept, in the colour depth of the display, the same pixels as Qt's own JPEG
// reader gives, and a broken picture reported once without a crash.

#include "gui/picture_box.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <random>

#include "gui/jpeg_image.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

const QString kAboutPicture = QStringLiteral(":/about/about.jpg");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

}  // namespace

class PictureBoxTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ModalBoxWatcher> watcher_;

 private slots:
  void init() { watcher_ = std::make_unique<ModalBoxWatcher>(); }

  void cleanup() {
    QTest::qWait(20);  // a report still on its way
    const QList<SeenBox> unexpected = watcher_->boxes();
    watcher_.reset();
    FailOnUnexpectedBoxes(unexpected);
  }

  void decodesOnTheFirstPaintAndKeepsTheImage() {
    PictureBox box;
    box.setSource(kAboutPicture);
    QCOMPARE(box.size(), QSize(400, 513));  // from the header alone
    QVERIFY(box.picture().isNull());

    const QImage first = box.grab().toImage();
    QVERIFY(!box.picture().isNull());
    QCOMPARE(box.picture().size(), QSize(400, 513));
    QCOMPARE(box.picture().format(), QImage::Format_RGB888);  // the offscreen screen has 32 bits
    const qint64 decoded = box.picture().cacheKey();
    QCOMPARE(first.pixelColor(172, 195), box.picture().pixelColor(172, 195));

    box.grab();
    box.grab();
    QCOMPARE(box.picture().cacheKey(), decoded);  // the same image, not decoded again
  }

  void colourDepthFollowsTheDisplay_data() {
    QTest::addColumn<int>("displayDepth");
    QTest::addColumn<bool>("palette");
    QTest::newRow("monochrome") << 1 << true;
    QTest::newRow("16 colours") << 4 << true;
    QTest::newRow("256 colours") << 8 << true;
    QTest::newRow("15-bit") << 15 << false;
    QTest::newRow("16-bit") << 16 << false;
    QTest::newRow("24-bit") << 24 << false;
    QTest::newRow("32-bit") << 32 << false;
  }
  void colourDepthFollowsTheDisplay() {
    QFETCH(int, displayDepth);
    QFETCH(bool, palette);
    const QImage image = DecodeJpegImage(ReadAll(kAboutPicture), ColourModeForDepth(displayDepth));
    QCOMPARE(image.size(), QSize(400, 513));
    if (!palette) {
      QCOMPARE(image.format(), QImage::Format_RGB888);
      return;
    }
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() >= 2 && image.colorCount() <= 236);
    for (int y = 0; y < image.height(); ++y) {
      const uchar* row = image.constScanLine(y);
      QVERIFY(std::all_of(row, row + image.width(), [&](uchar index) { return index < image.colorCount(); }));
    }
  }

  void samePixelsAsQtsOwnReader() {
    // Qt's JPEG plug-in runs libjpeg with the same settings, through code of
    // its own: a row, channel or padding slip on our side shows here.
    const QImage ours = DecodeJpegImage(ReadAll(kAboutPicture), picture::ColourMode::kTrueColour);
    QImage reference(kAboutPicture);
    QVERIFY(!reference.isNull());
    reference = reference.convertToFormat(QImage::Format_RGB888);
    QCOMPARE(ours.size(), reference.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y) {
      const uchar* a = ours.constScanLine(y);
      const uchar* b = reference.constScanLine(y);
      for (int i = 0; i < ours.width() * 3; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    QVERIFY2(worst <= 2, qPrintable(QString("a channel differs by %1").arg(worst)));
  }

  void brokenPictureIsReportedOnceAndLeavesTheControlBlank_data() {
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("message");   // how the error box text starts
    const QByteArray whole = ReadAll(kAboutPicture);
    QByteArray random(2000, '\0');
    std::mt19937 generator(7);
    for (char& c : random) c = static_cast<char>(generator());
    QTest::newRow("cut in the scan") << whole.left(whole.size() / 2) << "JPEG error: Premature end of JPEG file.";
    QTest::newRow("cut in the header") << whole.left(40) << "JPEG error: Premature end of JPEG file.";
    QTest::newRow("random bytes") << random << "JPEG error: Not a JPEG file";
    QTest::newRow("no such file") << QByteArray() << "Cannot open file \"";
  }
  void brokenPictureIsReportedOnceAndLeavesTheControlBlank() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.jpg");
    if (!bytes.isNull()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    PictureBox box;
    box.resize(50, 40);
    box.setSource(path);
    box.grab();
    QTRY_COMPARE(watcher_->boxes().size(), 1);
    const SeenBox seen = watcher_->boxes().first();
    QVERIFY2(seen.text.startsWith(message), qPrintable(seen.text));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(box.picture().isNull());
    // Later paints neither decode again nor report again.
    box.grab();
    QTest::qWait(50);
    QCOMPARE(watcher_->boxes().size(), 1);
    watcher_->clear();
  }
};

static RegisterTestClass<PictureBoxTest> registration("PictureBoxTest");

}  // namespace veltara::gui::testing

#include "picture_box_test.moc"
