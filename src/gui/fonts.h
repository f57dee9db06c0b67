// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts of the window definitions. The definitions name "MS Sans Serif", the
// font the layout was drawn for, and give sizes in points at 96 dpi. Where that
// font is missing (on Linux, always) a metric-compatible sans serif stands in,
// and every size becomes the pixel height it has at 96 dpi, so the layout does
// not move when the desktop runs at another logical dpi.

#include <QString>
#include <thread>

class QTextCharFormat;
class QTextDocument;
class QWidget;

namespace veltara::gui {

// The family the window definitions name for their text.
inline const QString kDefinitionFamily = QStringLiteral("MS Sans Serif");

// Reads the system's font configuration and font caches on a thread of its own.
// Qt needs them for its first font, and they take a good share of the start;
// they need nothing of Qt, so they can be read while Qt connects to the
// display. Join the thread, where one was started, before the first window
// is built.
std::thread LoadFontConfigurationAhead();

// Registers the stand-ins for "MS Sans Serif" with Qt, for any font that still
// names it. Call once, before any window exists.
void RegisterFontSubstitutes();

// The family that draws `kDefinitionFamily` here: itself where installed, else
// the first installed of Liberation Sans (Debian's fonts-liberation2), Arimo,
// Arial and DejaVu Sans. Looked up once.
const QString& StandInFamily();

// The family a font of the report area is written under in a saved report:
// text in the area's own font carries the family the definition names, text
// with a family of its own (pasted, say) carries that family.
QString SavedFamily(const QTextCharFormat& format, const QTextDocument& document);

// Adapts the font of `window` itself (as UseDefinitionFonts does) whenever it
// is set, from now on. Call it before the window's definition is built: the
// text controls lay out their text as they are made, and they then do so in
// the family they will draw with.
void AdaptWindowFontWhenSet(QWidget& window);

// Gives `window` and every control below it that sets a font of its own the
// definition's fonts as this system draws them: the stand-in family in place of
// a missing "MS Sans Serif", and each size in points as its pixel height at
// 96 dpi: 8 pt → 11 px, 10 pt → 13 px, 14 pt → 19 px. Naming the installed
// family spares Qt a fresh search of every installed font for each script
// (Latin, Cyrillic, Greek) that a missing family would cost it.
void UseDefinitionFonts(QWidget& window);

// Sizes every label to its text in its font, like a label that sizes itself.
void SizeLabelsToText(QWidget& window);

}  // namespace veltara::gui
