// SPDX-License-Identifier: GPL-3.0-or-later
// The report area's append rule: a new text always stands on a line of its
// own at the end, whatever the user left there.

#include "gui/report_area.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "test_classes.h"

namespace veltara::gui::testing {

class ReportAreaTest : public QObject {
  Q_OBJECT

 private slots:
  void append_data() {
    QTest::addColumn<QString>("before");  // the area's plain text before
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty area") << "" << "a" << "a\n" << QStringList{"a"};
    QTest::newRow("text ends with a line break") << "a\n" << "b" << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("user typed without Enter") << "a\ntyped" << "b" << "a\ntyped\nb" << QStringList{"a", "typed", "b"};
    QTest::newRow("empty text adds an empty line") << "a\n" << "" << "a\n\n" << QStringList{"a", ""};
    // The line break closes the open line; the empty row after it is no line
    // until the next append writes into it.
    QTest::newRow("empty text after an open line") << "typed" << "" << "typed\n" << QStringList{"typed"};
    QTest::newRow("empty text into an empty area") << "" << "" << "\n" << QStringList{""};
    QTest::newRow("an empty line stays a line") << "a\n\n" << "b" << "a\n\nb\n" << QStringList{"a", "", "b"};
    QTest::newRow("Cyrillic and the degree sign")
        << "" << "ъгъл 37 °. " << "ъгъл 37 °. \n" << QStringList{"ъгъл 37 °. "};
  }
  void append() {
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(QString, after);
    QFETCH(QStringList, lines);
    QTextEdit area;
    area.setPlainText(before);
    AppendLine(area, line);
    QCOMPARE(area.toPlainText(), after);
    QCOMPARE(ReportLines(area), lines);
    // The caret stands right behind the new text, at the end.
    QCOMPARE(area.textCursor().position(), after.size());
  }

  void appendKeepsTheUsersFormatting() {
    QTextEdit area;
    area.setHtml("<p><b>bold by hand</b></p>");
    AppendLine(area, "next");
    QCOMPARE(ReportLines(area), (QStringList{"bold by hand", "next"}));
    QTextCursor first(area.document()->firstBlock());
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
  }

  void appendTheDocumentDoesNotKeepFails() {
    // A document that holds at most two lines drops the oldest as new ones
    // come: the text did not go in as asked.
    QTextEdit area;
    area.document()->setMaximumBlockCount(2);
    AppendLine(area, "one");
    try {
      AppendLine(area, "two");
      AppendLine(area, "three");
      QFAIL("the append should have failed");
    } catch (const EOutOfResources& error) {
      QCOMPARE(QString::fromStdString(error.message()), QStringLiteral("RichEdit line insertion error"));
    }
  }

  void clearEmptiesTheArea() {
    QTextEdit area;
    area.setHtml("<p><i>x</i></p><p>y</p>");
    ClearReportArea(area);
    QVERIFY(area.document()->isEmpty());
    QCOMPARE(ReportLines(area), QStringList{});
  }
};

static RegisterTestClass<ReportAreaTest> registration("ReportAreaTest");

}  // namespace veltara::gui::testing

#include "report_area_test.moc"
