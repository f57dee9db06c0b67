// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/save_dialog.h"

#include <QFileDialog>

namespace veltara::gui {

bool SaveDialog::Execute(QWidget* parent) {
  // A new dialog each time: nothing but the confirmed path carries over.
  // No title of our own, so the dialog shows the system's title for saving,
  // and no starting folder, so it opens where the system chooses (or where the
  // last confirmed file is).
  QFileDialog dialog(parent);
  dialog.setObjectName("SaveDialog1");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(Filter);
  dialog.setDefaultSuffix(DefaultExt);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = chosen.first();
  return true;
}

}  // namespace veltara::gui
