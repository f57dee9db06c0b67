// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every layout test asks of a display list: its texts, and whether any
// text leaves the page, lies in none of its named views, overlaps another or
// covers a point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_space.h"
#include "diagram/display_list.h"
#include "diagram/font_metrics.h"

namespace veltara::diagram {

// The six stresses of a general state, σx, σy, σz, τxy, τyz, τzx.
inline SpaceTexts General(const char* sx, const char* sy, const char* sz, const char* txy, const char* tyz,
                          const char* tzx) {
  SpaceTexts texts = DefaultSpaceTexts();
  texts.sigmaX = sx, texts.sigmaY = sy, texts.sigmaZ = sz;
  texts.tauXY = txy, texts.tauYZ = tyz, texts.tauZX = tzx;
  return texts;
}

inline std::vector<const TextItem*> Texts(const DisplayList& list) {
  std::vector<const TextItem*> texts;
  for (const DisplayItem& item : list.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text);
  }
  return texts;
}

// Every fault of the layout, one line each; empty when there is none. The
// boxes are measured again here from the font's metrics, so a layout that
// reserved a box too small for its text is caught too.
inline std::string LayoutFaults(const DisplayList& list) {
  std::string faults;
  const Box page{0, 0, kDesignWidth, list.height};
  std::vector<Box> boxes;
  const std::vector<const TextItem*> texts = Texts(list);
  for (const TextItem* t : texts) {
    const double width = TextWidth(t->text, t->size, t->bold);
    const double left = t->anchor == Anchor::kStart ? t->at.x : t->anchor == Anchor::kMiddle ? t->at.x - width / 2
                                                                                            : t->at.x - width;
    const Box box{left, t->at.y - kFontAscent * t->size, left + width, t->at.y + kFontDescent * t->size};
    if (!page.contains(box)) faults += "'" + t->text + "' leaves the page\n";
    // A narrow screen shows the views alone: a text outside them all is lost there.
    if (std::none_of(list.views.begin(), list.views.end(), [&](const NamedView& v) { return v.box.contains(box); })) {
      faults += "'" + t->text + "' lies in no view\n";
    }
    boxes.push_back(box);
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (boxes[i].overlaps(boxes[j])) faults += "'" + texts[i]->text + "' × '" + texts[j]->text + "'\n";
    }
    for (const DisplayItem& item : list.items) {
      const auto* dot = std::get_if<MarkerItem>(&item);
      if (dot == nullptr) continue;
      const double nearX = std::clamp(dot->at.x, boxes[i].left, boxes[i].right);
      const double nearY = std::clamp(dot->at.y, boxes[i].top, boxes[i].bottom);
      if (std::hypot(dot->at.x - nearX, dot->at.y - nearY) < dot->radius) {
        faults += "'" + texts[i]->text + "' covers a point\n";
      }
    }
  }
  return faults;
}

// The exercise of every `stride`-th four-digit faculty number that gives one,
// laid out by `faultsOf` (exercise → LayoutFaults text); the first five
// exercises with faults are reported. Gives how many there were.
template <typename FaultsOf>
int FacultyNumbersWithLayoutFaults(FaultsOf faultsOf, int stride = 1) {
  int faulty = 0;
  for (int number = 0; number < 10000; number += stride) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", number);
    const Derivation derivation = DeriveInitialValues(digits);
    if (!derivation.succeeded()) continue;
    const std::string faults = faultsOf(derivation.values);
    if (!faults.empty() && ++faulty <= 5) ADD_FAILURE() << "faculty number " << digits << ":\n" << faults;
  }
  return faulty;
}

}  // namespace veltara::diagram
