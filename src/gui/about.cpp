#include "gui/about.h"

#include "gui/fonts.h"
#include "ui_about.h"

namespace veltara::gui {

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  UsePixelHeights(*this);
  setFixedSize(size());
}

TForm2::~TForm2() = default;

}  // namespace veltara::gui
