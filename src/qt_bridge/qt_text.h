// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where Qt strings meet the core's strings, for every layer
// that draws or shows with Qt (the diagram, the windows, the teacher's PDFs).
// The core counts and converts UTF-8; Qt holds UTF-16. A character with code
// 0 passes in both directions: the conversions stop at it themselves, and a
// message that quotes it keeps it.

#include <QString>
#include <string>
#include <string_view>

namespace veltara {

inline std::string ToCore(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace veltara
