// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's page asks of the core, in plain C++ (bindings.cpp only
// passes it on): a roster's text made into the document that the page lays
// out and prints, every text and picture in it from here.
//
//   roster text, "sheets"    ─ RosterDocumentJson ─▶ one page per roster line: the exercise and room to work
//   roster text, "solutions" ─ RosterDocumentJson ─▶ one page per line: the report's lines and its diagram (SVG)

#include <string>

namespace veltara::web {

// The document as one JSON text:
//   {"title": "Задачи (Zada4i): class.csv", "usable": 2, "summary": "…",
//    "faults": ["line 2: '12ab' is not a valid faculty number (…)"],
//    "pages": [{"kind": "sheet" | "solution" | "fault", "student": "Иван",
//               "facultyNumberLine": "Факултетен номер (Fakulteten nomer): 30861",
//               "values": ["σx = 8", …], …}]}
// A sheet also has "valuesLabel", "tasksLabel", "tasks" ([{cyrillic, latin}])
// and "workLabel"; a solution "report" (its lines) and "svg" ("" for a
// report that ends before the diagram can be drawn); a fault page
// "unreadable" ("" when the line was read), "faultCyrillic" and "faultLatin".
// `kind` is "sheets" or "solutions"; anything else is taken as "sheets".
std::string RosterDocumentJson(const std::string& rosterText, const std::string& kind, const std::string& rosterName);

}  // namespace veltara::web
