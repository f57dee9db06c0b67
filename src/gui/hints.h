// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Latin hints: every Cyrillic caption has its transliteration as a hint, for
// machines that cannot show Cyrillic.
//
// A window definition gives each control three dynamic properties:
//   Hint            the text (empty when absent)
//   ShowHint        whether the control shows hints
//   ParentShowHint  take ShowHint from the parent instead (true when absent)
// LoadHintFlags settles ParentShowHint once, when the window is built; after
// that, the hint under the pointer follows HintAt.

#include <QPoint>
#include <QString>

class QWidget;

namespace veltara::gui {

// Gives every named control below `window` its ShowHint, taken from its parent
// where ParentShowHint holds, parents before children.
void LoadHintFlags(QWidget& window);

struct HintChoice {
  QWidget* control = nullptr;  // the control under the point (null: none)
  QString text;                // empty: no hint shows
};

// The hint for a point of `window` (in its coordinates):
//  1. the innermost visible control there;
//  2. from it up through its parents, the first whose ShowHint is true (the
//     hint owner; none when the walk passes the window);
//  3. from the owner up, the first non-empty Hint.
HintChoice HintAt(QWidget& window, QPoint position);

}  // namespace veltara::gui
