// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's report area that the output benchmarks fill and read.

class QTextEdit;

namespace veltara::gui::bench {
void SetReportArea(QTextEdit* reportArea);
}
