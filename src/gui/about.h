#pragma once
// The About window: the program's picture, title and credits, shown modally
// by the main window's "Автор" button. Created hidden at start-up; closing it
// only hides it, so every showing is the same window.

#include <QDialog>
#include <memory>

namespace Ui {
class TForm2;
}

namespace veltara::gui {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

 private:
  std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace veltara::gui
