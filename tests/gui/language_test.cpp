// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' language: --language, the report area's menu and the choice
// remembered in Veltara's settings; every open window switching at once,
// with nothing typed lost; English windows without a Cyrillic letter; the
// main window's geometry and tab order the same in both; every control's
// text fitting its control; F1's guide in the chosen language.

#include "gui/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <map>

#include "gui/Unit1.h"
#include "gui/about.h"
#include "gui/diagram_window.h"
#include "gui/first_start_window.h"
#include "gui/help_window.h"
#include "gui/self_check_window.h"
#include "gui/settings.h"
#include "gui/space_window.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// Drives the main window and the windows it owns through changes of language and compares what
// they show. Each test gets a fresh window and no remembered settings from init(), and cleanup()
// puts the language back, since that outlives the window. Tests switch with choose(), which picks
// an item of the report area's menu and then runs the waiting events, so that texts are read only
// after the change. WindowTexts() turns a window into a map of texts, compared before, during and
// after a switch, and kCyrillic (U+0400 to U+04FF) finds what was left untranslated.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// Opens the settings file afresh at each call, so a test reads what was stored and not a copy of
// its own. main() has pointed XDG_CONFIG_HOME at a temporary folder by then, which is why init()
// may delete this file.
QSettings SettingsFile() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veltara"),
                   QStringLiteral("veltara"));
}

// The widgets of `window` itself, not of the windows it owns.
QList<QWidget*> OwnWidgets(QWidget& window) {
  // findChildren() never returns the object it is called on, so the window is put in by hand; its
  // title and geometry would be missed otherwise.
  QList<QWidget*> widgets{&window};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // The search goes down into windows parented to this one as well; child->window() is the child
    // itself for those, which drops them with their contents. The "qt_" names belong to Qt's own
    // helper widgets inside its controls.
    if (child->window() == &window && !child->objectName().startsWith(QLatin1String("qt_"))) widgets.append(child);
  }
  return widgets;
}

// Every text a window shows or says of itself, by where it stands: title,
// captions, hints, tool tips, accessible names and descriptions, menu items.
// The user's own texts (the boxes' values, the report area) are not among them.
std::map<QString, QString> WindowTexts(QWidget& window) {
  std::map<QString, QString> texts;
  auto add = [&texts](const QWidget* widget, const char* what, const QString& text) {
    // Empty texts are left out, so a text that appears or vanishes changes the map as much as one
    // that is reworded. The key is the object name and the kind, as in "Button2.text"; widgets
    // sharing a name share a key, and the last one found is kept.
    if (!text.isEmpty()) texts[widget->objectName() + QLatin1Char('.') + QLatin1String(what)] = text;
  };
  for (QWidget* widget : OwnWidgets(window)) {
    // True just for the window at the head of OwnWidgets(), as a child that is a window has been
    // dropped there.
    if (widget->isWindow()) add(widget, "windowTitle", widget->windowTitle());
    add(widget, "accessibleName", widget->accessibleName());
    add(widget, "accessibleDescription", widget->accessibleDescription());
    add(widget, "toolTip", widget->toolTip());
    // "Hint" is read through the property system; a widget without it gives an empty string, which
    // add() skips.
    add(widget, "Hint", widget->property("Hint").toString());
    if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(widget, "title", group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) add(widget, "placeholderText", edit->placeholderText());
  }
  // Direct children alone: a full search would also bring in the actions of the windows this one
  // owns, which are compared in their own maps.
  for (QAction* action : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
    if (!action->text().isEmpty()) texts[action->objectName() + QStringLiteral(".action")] = action->text();
  }
  return texts;
}

// Runs the events already queued. A change of language that reaches the widgets by posted events
// shows in their texts only after this.
void ProcessLanguageChange() { QCoreApplication::processEvents(); }

}  // namespace

// QtTest calls the private slots in the order they are declared, with init() before and cleanup()
// after each one, and again for each row that a _data slot supplies. A new test therefore needs no
// set-up of its own, but must not count on what an earlier one left.
class LanguageTest : public QObject {
  Q_OBJECT

 private:
  // One fixture serves the whole class; its window is opened by init() and closed by cleanup(), so
  // pointers into it are good for one test or one row.
  MainWindowFixture main_;

  TForm1& form() { return main_.form(); }

  void trigger(const char* actionName) {
    for (QAction* action : form().windowActions()) {
      if (action->objectName() == QLatin1String(actionName)) return action->trigger();
    }
    // QFAIL records the failure and returns from trigger() alone; the test that called it goes on
    // to its next line.
    QFAIL(actionName);
  }

  // The main window and every window of ours, open at once.
  QList<QWidget*> openEveryWindow() {
    main_.click("Button2");
    for (const char* action : {"DiagramAction", "SelfCheckAction", "SpaceAction", "HelpAction"}) trigger(action);
    // No action is triggered for this window or the first start's, so they are made here if the
    // form has none yet. TForm2 is given the form as parent, which makes the form its owner and
    // lets findChild() find it on a later call.
    auto* about = form().findChild<TForm2*>();
    if (!about) {
      about = new TForm2(&form());
      form().setAboutWindow(about);
    }
    auto* firstStart = form().findChild<FirstStartWindow*>();
    if (!firstStart) firstStart = new FirstStartWindow(form());
    // The order is kept by the callers: the switching test pairs windows[i] with the texts it
    // saved at the same index.
    return {&form(),
            about,
            firstStart,
            form().findChild<DiagramWindow*>(),
            form().findChild<SelfCheckWindow*>(),
            form().findChild<SpaceWindow*>(),
            form().findChild<HelpWindow*>()};
  }

  // `item` must be worded as the menu words it in the language spoken now. "English" reads the
  // same in both, but "Bulgarian" is there only while English is spoken; in Bulgarian that item is
  // "Български (Bylgarski)".
  void choose(const QString& item) {
    ChooseFromContextMenu(*main_.reportArea(), item);
    ProcessLanguageChange();
  }

 private slots:
  void init() {
    // Removed before the window opens, so that a language remembered by the test before cannot
    // decide how this one starts.
    QFile::remove(SettingsFile().fileName());
    main_.openWindow();
  }
  void cleanup() {
    // A main window is built in the language spoken at that moment, as
    // aWindowMadeInEnglishIsTheSwitchedOne() relies on. Without this, a test that ended in English
    // would give the next one an English window.
    SetWindowLanguage(Language::kBulgarian);
    ProcessLanguageChange();
    main_.closeWindow();
  }

  void theArgumentNamesALanguage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");  // "" none asked for
    QTest::addColumn<QString>("fault");     // a part of the fault, "" none
    QTest::newRow("none") << QStringList{"-platform", "offscreen"} << "" << "";
    QTest::newRow("en") << QStringList{"--language", "en"} << "en" << "";
    QTest::newRow("bg, joined") << QStringList{"--language=bg"} << "bg" << "";
    QTest::newRow("the last counts") << QStringList{"--language", "en", "--language=bg"} << "bg" << "";
    QTest::newRow("unknown") << QStringList{"--language", "de"} << "" << "„de“";
    QTest::newRow("English's name is no code") << QStringList{"--language=English"} << "" << "„English“";
    QTest::newRow("no value") << QStringList{"--language"} << "" << "--language: „“";
  }
  void theArgumentNamesALanguage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QString, fault);
    std::vector<std::string> list;
    for (const QString& argument : arguments) list.push_back(argument.toStdString());
    const LanguageArgument parsed = ParseLanguageArgument(list);
    // An absent language is compared as "", the same mark the rows use. For "--language en
    // --language=bg" the later argument wins and the code is "bg"; for "--language de" nothing is
    // set and the fault quotes „de“.
    QCOMPARE(parsed.language ? LanguageCode(*parsed.language) : QString(), language);
    if (fault.isEmpty()) {
      QCOMPARE(QString::fromStdString(parsed.fault), QString());
    } else {
      // Bilingual, naming what was typed and what is taken.
      QVERIFY2(QString::fromStdString(parsed.fault).contains(fault), parsed.fault.c_str());
      QVERIFY2(QString::fromStdString(parsed.fault).contains(QStringLiteral("(en или bg)")), parsed.fault.c_str());
      QVERIFY2(QString::fromStdString(parsed.fault).contains(QStringLiteral("ne e ezik")), parsed.fault.c_str());
    }
  }

  // The menu lists the languages of the texts' table, one item each: the
  // generated table's two, and a table with a further language "xx" (as its
  // catalogue file would add it), named by its file's "# name:".
  void theMenuListsTheLanguagesOfTheTable() {
    // The menu's order is not the table's: English comes first, though "bg" heads the table. The
    // texts depend on the language passed in, so Bulgarian is named "Български (Bylgarski)" to a
    // Bulgarian reader and "Bulgarian" to an English one.
    const std::vector<LanguageItem> built = LanguageMenuItems(Language::kBulgarian);
    // Sizes are compared before any item is touched: a failed QCOMPARE leaves the test, so the
    // indexes below are in range.
    QCOMPARE(built.size(), texts::kLanguageCount);
    QCOMPARE(built[0].objectName, QStringLiteral("EnglishAction"));
    QCOMPARE(built[0].text, QStringLiteral("English"));
    QCOMPARE(built[1].objectName, QStringLiteral("BulgarianAction"));
    QCOMPARE(built[1].text, QStringLiteral("Български (Bylgarski)"));
    QCOMPARE(LanguageMenuItems(Language::kEnglish)[1].text, QStringLiteral("Bulgarian"));

    // All three rows borrow one catalogue, since only the code, the name and the place in the
    // table are checked here.
    constexpr texts::LanguageCatalogue kTable[] = {
        {"bg", "Български", texts::kCatalogue}, {"en", "English", texts::kCatalogue}, {"xx", "Xxish", texts::kCatalogue}};
    const std::vector<LanguageItem> items = LanguageMenuItems(Language::kEnglish, kTable);
    QCOMPARE(items.size(), std::size_t(3));
    QCOMPARE(items[0].language, Language::kEnglish);
    QCOMPARE(items[1].language, Language::kBulgarian);
    // A language's value is its row in the table: "xx" stands in the third row, hence 2. It has no
    // enumerator, so its object name is built from its code and its text is the table's name.
    QCOMPARE(items[2].language, static_cast<Language>(2));
    QCOMPARE(items[2].objectName, QStringLiteral("LanguageAction_xx"));
    QCOMPARE(items[2].text, QStringLiteral("Xxish"));

    // The window's menu holds the generated table's items.
    QCOMPARE(qsizetype(form().findChildren<QAction*>(QRegularExpression("^(EnglishAction|BulgarianAction|LanguageAction_.*)$")).size()),
             qsizetype(texts::kLanguageCount));
  }

  void theMenuChoiceIsRemembered() {
    QCOMPARE(Settings().language(), Language::kBulgarian);  // nothing chosen yet
    choose(QStringLiteral("English"));
    QCOMPARE(WindowLanguage(), Language::kEnglish);
    QCOMPARE(SettingsFile().value("Veltara/language").toString(), QStringLiteral("en"));
    QCOMPARE(Settings().language(), Language::kEnglish);
    // languageActions() follows the menu's order, English at 0 and Bulgarian at 1.
    QVERIFY(form().languageActions()[0]->isChecked());
    QVERIFY(!form().languageActions()[1]->isChecked());
    // The menu now names the languages in English, the one spoken checked.
    const QStringList items = ChooseFromContextMenu(*main_.reportArea(), QStringLiteral("Bulgarian"));
    // The languages are the last two items, after those of the text control. The list was gathered
    // while English was still spoken, although picking the item then switched to Bulgarian.
    QCOMPARE(items.mid(items.size() - 2), (QStringList{"English", "Bulgarian"}));
    // Qt's own items in English too: its Bulgarian catalogue is set aside.
    QVERIFY2(items.filter(QStringLiteral("Select All")).size() == 1, qPrintable(items.join('|')));
    QVERIFY2(items.filter(kCyrillic).isEmpty(), qPrintable(items.join('|')));
    // Needed here because this test calls ChooseFromContextMenu() itself, to get the list of items
    // that choose() throws away.
    ProcessLanguageChange();
    QCOMPARE(WindowLanguage(), Language::kBulgarian);
    QCOMPARE(SettingsFile().value("Veltara/language").toString(), QStringLiteral("bg"));
    // Beside the first start's setting, in the one group.
    Settings().setShowFirstStartWindow(false);
    QSettings file = SettingsFile();
    QCOMPARE(file.childGroups(), QStringList{"Veltara"});
    file.beginGroup("Veltara");
    QCOMPARE(file.childKeys(), (QStringList{"language", "showFirstStartWindow"}));
  }

  void anUnknownRememberedLanguageIsBulgarian() {
    // "fr" is well formed but has no row in the table, so reading it back must give the default
    // and not an error.
    SettingsFile().setValue("Veltara/language", "fr");
    QCOMPARE(Settings().language(), Language::kBulgarian);
  }

  void switchingReachesEveryOpenWindowAndKeepsWhatWasTyped() {
    main_.control<QLineEdit>("Edit1")->setText("12345");
    main_.click("Button1");
    main_.click("Button2");
    // openEveryWindow() presses Button2 once more after this is taken, so the later comparisons
    // also need a second solving of the same input to write the same report.
    const QString report = main_.reportArea()->toHtml();
    const QList<QWidget*> windows = openEveryWindow();
    auto* selfCheck = form().findChild<SelfCheckWindow*>();
    // Filled in and checked before the Bulgarian texts are saved, so that the verdict in Label9 is
    // among them and must come back unchanged at the end. The decimal comma must also outlast the
    // switch to English.
    Control<QLineEdit>(*selfCheck, "Edit1")->setText("12,5");
    Control<QPushButton>(*selfCheck, "Button1")->click();
    auto* space = form().findChild<SpaceWindow*>();
    Control<QLineEdit>(*space, "Edit6")->setText("30");
    Control<QLineEdit>(*space, "Edit9")->setText("0,25");
    std::vector<std::map<QString, QString>> bulgarian;
    for (QWidget* window : windows) bulgarian.push_back(WindowTexts(*window));

    choose(QStringLiteral("English"));
    QCOMPARE(form().windowTitle(), QStringLiteral("Veltara"));
    QCOMPARE(main_.control<QPushButton>("Button2")->text(), QStringLiteral("Solve:"));
    QCOMPARE(main_.control<QPushButton>("Button2")->property("Hint").toString(), QStringLiteral("Solve:"));
    QCOMPARE(main_.control<QGroupBox>("GroupBox2")->title(), QStringLiteral("Faculty number: "));
    QCOMPARE(main_.control<QPushButton>("Button5")->text(), QStringLiteral("Exit"));
    QCOMPARE(form().findChild<SelfCheckWindow*>()->windowTitle(), QStringLiteral("Self-check"));
    QCOMPARE(Control<QAbstractButton>(*form().findChild<DiagramWindow*>(), "StepPrevious")->text(),
             QStringLiteral("&Previous step"));
    // The snaps are named as the English picture names their angles, each
    // keeping its key letter.
    auto* diagram = form().findChild<DiagramWindow*>();
    // The ampersand marks the key letter and is not shown: "θp&1" reads θp1 with key 1, "τ&max"
    // reads τmax with key M. Accessible names carry no such mark.
    QCOMPARE(Control<QAbstractButton>(*diagram, "SnapAlfa1")->text(), QStringLiteral("θp&1"));
    QCOMPARE(Control<QAbstractButton>(*diagram, "SnapTmax")->text(), QStringLiteral("τ&max"));
    QCOMPARE(Control<QAbstractButton>(*diagram, "SnapTmin")->accessibleName(), QStringLiteral("τmin"));
    // The self-check's answers are named as the English report names them.
    QCOMPARE(Control<QLabel>(*selfCheck, "Label1")->text(), QStringLiteral("σn(α)"));
    QCOMPARE(Control<QLabel>(*selfCheck, "Label7")->text(), QStringLiteral("τmax"));
    QCOMPARE(Control<QLineEdit>(*selfCheck, "Edit5")->accessibleName(), QStringLiteral("θp1"));
    for (int i = 0; i < windows.size(); ++i) {
      const std::map<QString, QString> english = WindowTexts(*windows[i]);
      // Shows that the switch reached this window at all. One changed text is enough here; the
      // loop below finds any that stayed in Cyrillic.
      QVERIFY2(english != bulgarian[i], qPrintable(windows[i]->objectName()));
      for (const auto& [where, text] : english) {
        QVERIFY2(!text.contains(kCyrillic), qPrintable(windows[i]->objectName() + " " + where + ": " + text));
      }
    }
    // Nothing typed is lost, and the report stands as it was written.
    QCOMPARE(main_.control<QLineEdit>("Edit1")->text(), QStringLiteral("12345"));
    QCOMPARE(main_.reportArea()->toHtml(), report);
    QCOMPARE(Control<QLineEdit>(*selfCheck, "Edit1")->text(), QStringLiteral("12,5"));
    QCOMPARE(Control<QLineEdit>(*space, "Edit6")->text(), QStringLiteral("30"));
    QCOMPARE(Control<QLineEdit>(*space, "Edit9")->text(), QStringLiteral("0,25"));
    // The self-check's verdict is said again in English.
    QVERIFY(!Control<QLabel>(*selfCheck, "Label9")->text().isEmpty());

    // And back: every text as it was, byte for byte.
    choose(QStringLiteral("Bulgarian"));
    for (int i = 0; i < windows.size(); ++i) QCOMPARE(WindowTexts(*windows[i]), bulgarian[i]);
    QCOMPARE(main_.reportArea()->toHtml(), report);
  }

  void theOpeningLinesFollowTheLanguageUntilReplaced() {
    const QString bulgarian = main_.reportArea()->toPlainText();
    // The default opening starts in Latin letters, so its first words are compared; looking for
    // Cyrillic would not tell the languages apart at this point.
    QVERIFY(bulgarian.startsWith(QStringLiteral("Ako va6iqt")));
    choose(QStringLiteral("English"));
    const QString english = main_.reportArea()->toPlainText();
    QVERIFY2(english.startsWith(QStringLiteral("Rest the pointer")), qPrintable(english));
    QVERIFY(!english.contains(kCyrillic));
    // A report written after the switch is in English; a later switch
    // leaves it as it stands.
    main_.click("Button2");
    const QString report = main_.reportArea()->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("σ1 = ")) && !report.contains(kCyrillic), qPrintable(report));
    choose(QStringLiteral("Bulgarian"));
    // Once a report has taken the place of the opening lines, the text belongs to the user and no
    // switch may rewrite it.
    QCOMPARE(main_.reportArea()->toPlainText(), report);
    // The next report is the default one again.
    main_.click("Button2");
    QVERIFY(main_.reportArea()->toPlainText().contains(kCyrillic));
  }

  void theOtherWindowsWriteInEnglish() {
    // Switched before the other windows exist, so they are made in English; the switching test
    // covers windows that were open already.
    choose(QStringLiteral("English"));
    main_.click("Button2");
    trigger("SpaceAction");
    auto* space = form().findChild<SpaceWindow*>();
    Control<QPushButton>(*space, "Button7")->click();
    const QString sections = Control<QPlainTextEdit>(*space, "Sections")->toPlainText();
    // Emptiness is ruled out first, as an empty text would pass the search for Cyrillic without
    // showing anything.
    QVERIFY2(!sections.isEmpty() && !sections.contains(kCyrillic), qPrintable(sections));
    Control<QPushButton>(*space, "Button8")->click();
    const QString note = Control<QLabel>(*space, "AddNote")->text();
    QVERIFY2(!note.isEmpty() && !note.contains(kCyrillic), qPrintable(note));
    // Read after both buttons were pressed, so whatever they add to the report is covered along
    // with the solution.
    QVERIFY(!main_.reportArea()->toPlainText().contains(kCyrillic));
    trigger("DiagramAction");
    auto* diagram = form().findChild<DiagramWindow*>();
    for (const auto& [where, text] : WindowTexts(*diagram)) {
      QVERIFY2(!text.contains(kCyrillic), qPrintable(where + ": " + text));
    }
  }

  void aFieldThatHoldsNoNumberIsNamedInEnglish() {
    choose(QStringLiteral("English"));
    trigger("SpaceAction");
    auto* space = form().findChild<SpaceWindow*>();
    Control<QLineEdit>(*space, "Edit6")->setText("3x");
    Control<QPushButton>(*space, "Button7")->click();
    // Taken at once, so that the box raised by the self-check window below is again the only one.
    QCOMPARE(main_.takeOnlyBoxText(), QStringLiteral("σz: '3x' is not a number."));
    QCOMPARE(Control<QLineEdit>(*space, "Edit6")->text(), QStringLiteral("3x"));
    trigger("SelfCheckAction");
    auto* selfCheck = form().findChild<SelfCheckWindow*>();
    Control<QLineEdit>(*selfCheck, "Edit3")->setText("abc");
    Control<QPushButton>(*selfCheck, "Button1")->click();
    const QString box = main_.takeOnlyBoxText();
    // Only the end of the message is fixed; the field's name before the colon just has to be free
    // of Cyrillic.
    QVERIFY2(box.endsWith(QStringLiteral(": 'abc' is not a number.")) && !box.contains(kCyrillic), qPrintable(box));
  }

  void aWindowMadeInEnglishIsTheSwitchedOne() {
    // The main window built while English is spoken (--language en) and the
    // one switched to it: the same texts, geometry and tab order.
    choose(QStringLiteral("English"));
    TForm1 made;
    // WindowTexts() leaves out the report area's contents, which is why the next line compares
    // them separately.
    QCOMPARE(WindowTexts(made), WindowTexts(form()));
    QCOMPARE(made.findChild<QTextEdit*>("RichEdit1")->toPlainText(), main_.reportArea()->toPlainText());
  }

  void theMainWindowKeepsItsGeometryAndTabOrder() {
    // Describes the window as lines of text, so that one comparison covers places, sizes,
    // visibility and tab order, and a failure names the widget. A label 17 pixels high at 8,16
    // gives "Label1 8,16 0x17 1" when visible.
    auto layout = [this] {
      QStringList lines;
      for (QWidget* widget : OwnWidgets(form())) {
        if (widget->objectName().isEmpty()) continue;
        QRect box = widget->geometry();
        // A label is as wide as its text, in either language: that is its rule.
        if (qobject_cast<QLabel*>(widget)) box.setWidth(0);
        lines.append(QStringLiteral("%1 %2,%3 %4x%5 %6")
                         .arg(widget->objectName())
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(widget->isVisible()));
      }
      QStringList chain;
      QWidget* w = main_.control("Edit1");
      // Qt's focus chain is a ring through all the window's widgets, so the walk ends when it is
      // back at Edit1. The condition stands at the end because start and finish are the same
      // widget. Those that Tab does not stop at are passed over, not listed.
      do {
        if (w->focusPolicy() & Qt::TabFocus) chain.append(w->objectName());
        w = w->nextInFocusChain();
      } while (w != main_.control("Edit1"));
      return lines + QStringList{"tab: " + chain.join(' ')};
    };
    const QStringList bulgarian = layout();
    choose(QStringLiteral("English"));
    QCOMPARE(layout(), bulgarian);
    QCOMPARE(form().size(), QSize(641, 345));
  }

  void everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("default") << "bg";
    QTest::newRow("English") << "en";
  }
  void everyTextFitsItsControl() {
    QFETCH(QString, language);
    const QList<QWidget*> windows = openEveryWindow();
    // The windows are opened in Bulgarian and then switched, so English texts are measured in
    // controls that were first laid out for the other language.
    if (language == QLatin1String("en")) choose(QStringLiteral("English"));
    for (QWidget* window : windows) {
      // Shown, with its events run, so that layouts have given the controls their final sizes
      // before these are measured.
      window->show();
      QCoreApplication::processEvents();
      for (QWidget* widget : OwnWidgets(*window)) {
        // Asks whether the widget would show within its window, which passes over pages and
        // controls hidden on purpose.
        if (!widget->isVisibleTo(window)) continue;
        const QFontMetrics metrics = widget->fontMetrics();
        auto widest = [&metrics](QString text) {
          // Drops the mark of a key letter, which takes no room: "θp&1" is measured as "θp1". Of a
          // doubled "&&" only the second goes, leaving the single ampersand that Qt draws.
          text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
          int width = 0;
          // A text of several lines needs the room of its longest line, not of all of them
          // together.
          for (const QString& line : text.split('\n')) width = std::max(width, metrics.horizontalAdvance(line));
          return width;
        };
        QString text;
        int needed = 0, room = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
          text = label->text();
          if (label->wordWrap()) {
            // A wrapped label is judged by height: the lines it needs at its present width against
            // the height it has. All other cases compare widths.
            needed = label->heightForWidth(label->contentsRect().width());
            room = label->contentsRect().height();
          } else {
            needed = widest(text);
            room = label->contentsRect().width();
          }
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
          text = box->text();
          const QStyle& style = *box->style();
          // The box and the gap before its caption come from the current style, so the sum follows
          // the style in use.
          needed = widest(text) + style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                   style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
          room = box->width();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
          text = button->text();
          // The text inside the button's frame, a pixel or more each side.
          needed = widest(text) + 2 * 2;
          room = button->width();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
          text = group->title();
          needed = widest(text) + 2 * 8;  // the title's indent and its gap in the frame
          room = group->width();
        }
        // Other kinds of widget match no branch and leave the text empty, so they are passed over
        // together with captions that are blank.
        if (text.isEmpty()) continue;
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 %2 \"%3\": %4 px in %5 px")
                                                .arg(window->objectName(), widget->objectName(), text)
                                                .arg(needed)
                                                .arg(room)));
      }
    }
  }

  void f1OpensTheGuideInTheChosenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("guide");
    QTest::newRow("default") << "bg" << "docs/students.bg.md";
    QTest::newRow("English") << "en" << "docs/students.md";
  }
  void f1OpensTheGuideInTheChosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, guide);
    QFile file(QStringLiteral(VELTARA_SOURCE_DIR "/") + guide);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(file.readAll());
    if (language == QLatin1String("en")) choose(QStringLiteral("English"));
    // The optional is dereferenced unchecked, which holds for the two codes the rows give; a row
    // with an unknown code would break here.
    QCOMPARE(StudentsGuide(*LanguageFromCode(language)), expected);

    // From the self-check window, as from any of ours: F1 is a key of each.
    trigger("SelfCheckAction");
    auto* selfCheck = form().findChild<SelfCheckWindow*>();
    // Qt's window shortcuts act only in the active window, so the key must not be sent before the
    // window is that.
    QVERIFY(QTest::qWaitForWindowActive(selfCheck));
    QTest::keyClick(selfCheck, Qt::Key_F1);
    auto* help = form().findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto* browser = help->findChild<QTextBrowser*>("Guide");
    QTextDocument markdown;
    // The file is Markdown and the browser shows it rendered, so the expected text goes through
    // the same conversion before the two are compared.
    markdown.setMarkdown(expected);
    QCOMPARE(browser->toPlainText(), markdown.toPlainText());
    // Beside the main window, not over it.
    QVERIFY(!help->frameGeometry().intersects(form().frameGeometry()) || help->x() != form().x());
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Sent to the browser and not to the window, as a reader's key press would arrive; the window
    // must close although a child has the key first. QTRY_VERIFY allows for closing that takes a
    // turn of the event loop.
    QTest::keyClick(browser, Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
  }

  void theGuideFollowsALanguageChosenWhileItIsOpen() {
    trigger("HelpAction");
    // The same browser is read before and after the switch, without F1 in between, so the open
    // window itself has to load the other guide.
    auto* browser = form().findChild<HelpWindow*>()->findChild<QTextBrowser*>("Guide");
    auto rendered = [](Language language) {
      QTextDocument markdown;
      markdown.setMarkdown(StudentsGuide(language));
      return markdown.toPlainText();
    };
    QCOMPARE(browser->toPlainText(), rendered(Language::kBulgarian));
    choose(QStringLiteral("English"));
    // Guards the comparison below, which two empty texts would pass.
    QVERIFY(!rendered(Language::kEnglish).isEmpty());
    QCOMPARE(browser->toPlainText(), rendered(Language::kEnglish));
    QCOMPARE(form().findChild<HelpWindow*>()->windowTitle(), QStringLiteral("Students' guide"));
  }
};

// Constructed before main() runs, so the class is in TestClasses() when main() goes through it.
// The string is what main() compares with its first argument to run this class alone.
static RegisterTestClass<LanguageTest> registration("LanguageTest");

}  // namespace veltara::gui::testing

#include "language_test.moc"
