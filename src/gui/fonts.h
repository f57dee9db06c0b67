#pragma once
// Fonts of the window definitions. The definitions name "MS Sans Serif", the
// font the layout was drawn for, and give sizes in points at 96 dpi. Where that
// font is missing (on Linux, always) a metric-compatible sans serif stands in,
// and every size becomes the pixel height it has at 96 dpi, so the layout does
// not move when the desktop runs at another logical dpi.

class QWidget;

namespace veltara::gui {

// Registers the stand-ins for "MS Sans Serif": Liberation Sans (Debian's
// fonts-liberation2), then its relatives. Call once, before any window exists.
void RegisterFontSubstitutes();

// Turns the point sizes of `window` and of every control below it that sets
// a font of its own into pixel heights: 8 pt → 11 px, 10 pt → 13 px, 14 pt → 19 px.
void UsePixelHeights(QWidget& window);

// Sizes every label to its text in its font, like a label that sizes itself.
void SizeLabelsToText(QWidget& window);

}  // namespace veltara::gui
