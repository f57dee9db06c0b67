// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look that the windows share: the desktop's own style, with the hint
// timing and the block progress bar of the program's design.

#include <QProxyStyle>

namespace veltara::gui {

// A hint shows after the pointer has rested this long, and hides after the
// second pause. Moving on to another control while one is up shows its hint
// at once (Qt's own fall-asleep window).
inline constexpr int kHintPauseMs = 500;
inline constexpr int kHintHidePauseMs = 2500;

class VeltaraStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

  // Progress bars are filled with separate blocks, not as a smooth bar; the
  // groove around them is the desktop style's.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// The style for group boxes. The window is laid out for a caption that sits
// in the frame's top edge, with the controls just below it; Qt's Windows style
// draws group boxes that way on every platform, where the desktop style may
// put the caption above the frame and the frame through the controls. One
// instance for the whole program, owned by the application object.
QStyle* ClassicGroupBoxStyle();

}  // namespace veltara::gui
