// SPDX-License-Identifier: GPL-3.0-or-later
// The window definitions' fonts as the windows draw them: every control names
// a family this system has (so Qt never searches the installed fonts for a
// missing one), the definition's sizes as pixel heights, and the family a
// saved report gives the report area's text.

#include "gui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <memory>

#include "gui/Unit1.h"
#include "gui/about.h"
#include "gui/self_check_window.h"
#include "test_classes.h"

namespace veltara::gui::testing {

class FontsTest : public QObject {
  Q_OBJECT

  // Every control of `window`, and the window, draws in the family its font
  // names, and that family is installed.
  static void checkInstalledFamilies(QWidget& window) {
    const QStringList installed = QFontDatabase::families();
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
      const QString named = widget->font().family();
      const QString what = widget->objectName() + QStringLiteral(" names ") + named;
      QVERIFY2(installed.contains(named, Qt::CaseInsensitive), qPrintable(what));
      QVERIFY2(QFontInfo(widget->font()).family().compare(named, Qt::CaseInsensitive) == 0, qPrintable(what));
    }
  }

 private slots:
  void theStandInIsLiberationSans() {
    // fonts-liberation2 comes with the program; a machine that lacks it gets
    // the next stand-in, never the missing family.
    QCOMPARE(StandInFamily(), QStringLiteral("Liberation Sans"));
  }

  void everyWindowNamesAnInstalledFamily() {
    TForm1 main;
    checkInstalledFamilies(main);
    TForm2 about;
    checkInstalledFamilies(about);
    auto* selfCheck = new SelfCheckWindow(main);  // the main window's child
    checkInstalledFamilies(*selfCheck);
  }

  void definitionSizesAndWeightsSurvive() {
    // The family changes; what the definition set beside it stays.
    TForm2 about;
    const QFont title = about.findChild<QWidget*>(QStringLiteral("Label2"))->font();
    QCOMPARE(title.family(), StandInFamily());
    QCOMPARE(title.pixelSize(), 13);
    QVERIFY(title.bold());
    QCOMPARE(about.font().pixelSize(), 11);
  }

  void savedFamily_data() {
    QTest::addColumn<QString>("areaFamily");
    QTest::addColumn<QStringList>("runFamilies");  // empty: the area's own font
    QTest::addColumn<QString>("saved");
    const QString standIn = StandInFamily();
    QTest::newRow("the area's own font is saved as the definition names it")
        << standIn << QStringList{} << kDefinitionFamily;
    QTest::newRow("text set in the stand-in by hand keeps its family")
        << standIn << QStringList{standIn} << standIn;
    QTest::newRow("text in another family keeps it")
        << standIn << QStringList{QStringLiteral("Liberation Serif")} << QStringLiteral("Liberation Serif");
    QTest::newRow("an area in another family keeps it")
        << QStringLiteral("DejaVu Sans") << QStringList{} << QStringLiteral("DejaVu Sans");
  }
  void savedFamily() {
    QFETCH(QString, areaFamily);
    QFETCH(QStringList, runFamilies);
    QFETCH(QString, saved);
    QTextDocument document;
    document.setDefaultFont(QFont(areaFamily));
    QTextCharFormat format;
    if (!runFamilies.isEmpty()) format.setFontFamilies(runFamilies);
    QCOMPARE(SavedFamily(format, document), saved);
  }
};

static RegisterTestClass<FontsTest> registration("FontsTest");

}  // namespace veltara::gui::testing

#include "fonts_test.moc"
