// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Unit1.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPalette>
#include <QShowEvent>
#include <QToolTip>
#include <exception>
#include <iterator>
#include <string>

#include "core/file_store.h"
#include "core/initial_values.h"
#include "core/stress_report.h"
#include "qt_bridge/qt_text.h"
#include "gui/about.h"
#include "gui/application.h"
#include "gui/bind.h"
#include "gui/diagram_window.h"
#include "gui/fonts.h"
#include "gui/help_window.h"
#include "gui/hints.h"
#include "gui/language.h"
#include "gui/report_area.h"
#include "gui/report_area_menu.h"
#include "gui/report_printing.h"
#include "gui/report_rtf.h"
#include "gui/self_check_window.h"
#include "gui/settings.h"
#include "gui/space_window.h"
#include "gui/style.h"
#include "gui/window_keys.h"
#include "gui/window_placement.h"
#include "ui_Unit1.h"

namespace veltara::gui {
namespace {

// The outer top-left corner of the window on the screen.
constexpr QPoint kPlacement{247, 109};

// The report area hides its selection while it does not have the focus: Qt
// paints an unfocused selection in the inactive colours, so those are the
// plain text colours here.
void HideSelectionWithoutFocus(QWidget& area) {
  QPalette palette = area.palette();
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Base));
  palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Active, QPalette::Text));
  area.setPalette(palette);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
  AdaptWindowFontWhenSet(*this);
  ui_->setupUi(this);
  UseDefinitionFonts(*this);
  SizeLabelsToText(*this);
  LoadHintFlags(*this);

  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  move(kPlacement);

  HideSelectionWithoutFocus(*ui_->RichEdit1);
  for (QGroupBox* group : {ui_->GroupBox1, ui_->GroupBox2}) group->setStyle(ClassicGroupBoxStyle());

  Bind(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  Bind(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  Bind(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  Bind(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  Bind(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  Bind(ui_->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);

  // The windows that work from the report: a key anywhere in this window
  // (and in every window of ours that is given the actions), and the same
  // item at the end of the report area's menu.
  void (TForm1::*const openers[])() = {&TForm1::ShowDiagramWindow, &TForm1::ShowSelfCheckWindow,
                                       &TForm1::ShowSpaceWindow, &TForm1::ShowHelpWindow};
  static_assert(std::size(openers) == std::size(kWindowKeys));
  for (std::size_t i = 0; i < std::size(kWindowKeys); ++i) {
    auto* action = new QAction(WindowTitle(kWindowKeys[i]), this);
    action->setObjectName(QString::fromLatin1(kWindowKeys[i].actionName));
    action->setShortcut(kWindowKeys[i].key);
    action->setShortcutContext(Qt::WindowShortcut);
    Bind(action, &QAction::triggered, this, openers[i]);
    windowActions_.append(action);
  }
  GiveWindowKeys(*this, windowActions_);

  // The language: chosen here for every window at once, and remembered.
  auto* languages = new QActionGroup(this);
  // One item per language of the texts' table: a further language's file adds its own.
  for (const LanguageItem& item : LanguageMenuItems(WindowLanguage())) {
    const Language language = item.language;
    auto* action = new QAction(languages);
    action->setObjectName(item.objectName);
    action->setCheckable(true);
    action->setChecked(WindowLanguage() == language);
    connect(action, &QAction::triggered, this, [language] {
      Settings().setLanguage(language);
      SetWindowLanguage(language);
    });
    languageActions_.append(action);
  }
  ExtendContextMenu(*ui_->RichEdit1, windowActions_, languageActions_);
  openingShown_ = ui_->RichEdit1->toPlainText();
  retranslate();
}

TForm1::~TForm1() = default;

void TForm1::setAboutWindow(TForm2* about) { about_ = about; }

void TForm1::Button1Click() {
  // Each box is written as soon as its value exists, so a faculty number that
  // fails part-way leaves the earlier boxes written and the later ones as
  // they were. σy reads σx back from its box.
  try {
    const std::string facultyNumber = ToCore(ui_->Edit1->text());
    ui_->Edit2->setText(ToQt(DeriveSigmaX(facultyNumber)));
    ui_->Edit3->setText(ToQt(DeriveSigmaY(facultyNumber, ToCore(ui_->Edit2->text()))));
    ui_->Edit4->setText(ToQt(DeriveTauXY(facultyNumber)));
    ui_->Edit5->setText(ToQt(DeriveAlpha(facultyNumber)));
  } catch (...) {
    ClearReportArea(*ui_->RichEdit1);
    if (!OwnFormOf(WordsOf(TextId::kFacultyNumberFault), WindowLanguage()).empty()) {
      AppendLine(*ui_->RichEdit1, ToQt(Text(TextId::kFacultyNumberFault, WindowLanguage())));
    } else {
      AppendLine(*ui_->RichEdit1, ToQt(kFacultyNumberFaultCyrillic));
      AppendLine(*ui_->RichEdit1, ToQt(kFacultyNumberFaultLatin));
    }
  }
}

void TForm1::Button2Click() {
  QProgressBar& progress = *ui_->ProgressBar1;
  progress.setVisible(true);
  progress.setValue(0);
  progress.repaint();

  // The conversions come first and are not caught here: a value box that holds
  // no number goes to the error display, the report area keeps what it held and
  // the bar stays at 0.
  const StressSolution solution = SolveStressReport({ToCore(ui_->Edit2->text()), ToCore(ui_->Edit3->text()),
                                                     ToCore(ui_->Edit4->text()), ToCore(ui_->Edit5->text())},
                                                    WindowLanguage());
  const Report& report = solution.report;
  QTextEdit& area = *ui_->RichEdit1;
  ClearReportArea(area);
  try {
    for (const ReportEvent& step : report) {
      if (step.isLine()) {
        AppendLine(area, ToQt(step.text));
      } else {
        progress.setValue(step.position);
        progress.repaint();  // the handler takes no input, so the bar moves only if drawn now
      }
    }
  } catch (...) {
    // One line in a language of its own (English, a further file's where it
    // has the row), else the default's two.
    if (!OwnFormOf(WordsOf(TextId::kReportFault), WindowLanguage()).empty()) {
      AppendLine(area, ToQt(Text(TextId::kReportFault, WindowLanguage())));
    } else {
      AppendLine(area, ToQt(kFaultLineCyrillic));
      AppendLine(area, ToQt(kFaultLineLatin));
    }
  }
  progress.setVisible(false);

  lastFigures_ = solution.figures;
  if (diagram_) diagram_->showFigures(solution.figures);
}

void TForm1::ShowDiagramWindow() {
  if (!diagram_) {
    // "Use this angle": θ into the α box, and the report solved again.
    diagram_ = new DiagramWindow(
        *ui_->RichEdit1,
        [this](const QString& theta) {
          ui_->Edit5->setText(theta);
          ui_->Button2->click();
        },
        this);
    if (lastFigures_) diagram_->showFigures(*lastFigures_);
    diagram_->showAnswers(lastAnswers_);
    GiveWindowKeys(*diagram_, windowActions_);
    PlaceBesideOnFirstShow(*diagram_, *this);
  }
  diagram_->open();
}

void TForm1::ShowSelfCheckWindow() {
  if (!selfCheck_) {
    selfCheck_ = new SelfCheckWindow(*this);
    connect(selfCheck_, &SelfCheckWindow::answersChecked, this, [this](const std::vector<StudentAnswer>& answers) {
      lastAnswers_ = answers;
      if (diagram_) diagram_->showAnswers(answers);
    });
    GiveWindowKeys(*selfCheck_, windowActions_);
    PlaceBesideOnFirstShow(*selfCheck_, *this);
  }
  selfCheck_->ShowWindow();
}

void TForm1::ShowSpaceWindow() {
  if (!space_) {
    space_ = new SpaceWindow(
        // The exercise as "Реши:" reads it, at the moment of computing.
        [this] {
          return InitialValues{ToCore(ui_->Edit2->text()), ToCore(ui_->Edit3->text()), ToCore(ui_->Edit4->text()),
                               ToCore(ui_->Edit5->text())};
        },
        // After whatever the report area holds: the report, even one that a
        // fault ended, and the student's own edits; or in place of the last
        // addition, where it stands unchanged.
        [this](const QStringList& lines, const QStringList& addedBefore) {
          return AddLines(*ui_->RichEdit1, lines, addedBefore);
        },
        this);
    GiveWindowKeys(*space_, windowActions_);
    PlaceBesideOnFirstShow(*space_, *this);
  }
  space_->open();
}

void TForm1::ShowHelpWindow() {
  if (!help_) {
    help_ = new HelpWindow(this);
    GiveWindowKeys(*help_, windowActions_);
    PlaceBesideOnFirstShow(*help_, *this);
  }
  help_->open();
}

void TForm1::Button3Click() {
  if (!SaveDialog1.Execute(this)) return;  // cancelled: nothing written, nothing shown
  StoreReportArea(*ui_->RichEdit1, SaveDialog1.FileName());
}

void TForm1::Button4Click() {
  // Modal: the main window takes no input until the About window closes, and
  // has the activation back afterwards. Its result says only that it closed.
  // Made on the first showing and kept hidden between showings, as this
  // window's own dialog: the window manager keeps it above this one and gives
  // the activation back here when it closes.
  if (!about_) about_ = new TForm2(this);
  about_->ShowModal();
}

void TForm1::Button5Click() { close(); }

void TForm1::Button6Click() {
  // The copy comes first: when it cannot be written, no job starts. Its path
  // is the job's title, so the queue shows where the printed text lies.
  const QString copy = PrintCopyPath();
  CreateFolderFor(ToCore(QFileInfo(copy).path()), ToCore(copy));
  StoreReportArea(*ui_->RichEdit1, copy);
  PrintReportArea(*ui_->RichEdit1, copy);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // No control carries a Qt tool tip, so Qt hands the hint request up to the
    // window; the hint rule decides from the point where the pointer rests.
    auto* help = static_cast<QHelpEvent*>(event);
    const HintChoice hint = HintAt(*this, help->pos());
    if (hint.text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), hint.text, hint.control, hint.control->rect(), kHintHidePauseMs);
    }
    return true;
  }
  return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void TForm1::retranslate() {
  // uic sets the report area to the Designer's opening lines: only while it
  // still holds the ones shown, never over a report or what was typed.
  QTextEdit* const area = ui_->RichEdit1;
  QTextEdit kept;
  const bool opening = area->toPlainText() == openingShown_;
  if (!opening) ui_->RichEdit1 = &kept;
  RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
  ui_->RichEdit1 = area;
  if (opening) openingShown_ = area->toPlainText();
  SizeLabelsToText(*this);
  for (std::size_t i = 0; i < std::size(kWindowKeys) && i < std::size_t(windowActions_.size()); ++i) {
    windowActions_[i]->setText(WindowTitle(kWindowKeys[i]));
  }
  // Each language named in its own words (LanguageMenuItems), in the order
  // of the languages' values, as the actions were made.
  const std::vector<LanguageItem> items = LanguageMenuItems(WindowLanguage());
  for (std::size_t i = 0; i < items.size() && i < std::size_t(languageActions_.size()); ++i) {
    languageActions_[qsizetype(i)]->setText(items[i].text);
    if (items[i].language == WindowLanguage()) languageActions_[qsizetype(i)]->setChecked(true);
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!focusWidget()) giveFirstFocus();
}

void TForm1::giveFirstFocus() {
  // The first control of the tab cycle that can take the focus. The cycle
  // starts at the faculty number (Qt's chain is a ring whose start says
  // nothing). Its text is selected as when Tab enters it, so typing replaces
  // the faculty number.
  QWidget* const first = ui_->Edit1;
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
      w->setFocus(Qt::TabFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
      return;
    }
    w = w->nextInFocusChain();
  } while (w != first);
}

}  // namespace veltara::gui
