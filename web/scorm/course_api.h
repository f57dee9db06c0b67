// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the course package asks of the core, as JSON texts the pages only
// show (teacher/course.h does the work):
//
//   the teacher's choices ─ CourseSettingsJson ─▶ the package's settings file
//                                                 (veltara-course.json), or the
//                                                 error naming the field
//   settings + a student's faculty number and answers
//                         ─ CourseGradeJson ─▶ the score, status and
//                                                 interactions for the course
//                                                 system, the verdicts to show
//   the course state      ─ ReadCourseStateJson / WriteCourseStateText ─▶ cmi.suspend_data

#include <string>
#include <utility>
#include <vector>

namespace veltara::web {

// The fields as typed (./dev scorm's options, the teacher page's boxes).
struct CourseChoices {
  std::string quantities = "Bn,Tn,B1,B2,alfa1,alfa2,T,Bsr";
  std::string points;                  // as --points; empty for 1 each
  std::string followOnCredit = "0.5";  // as --follow-on-credit
  std::string passMark = "60";
  std::string variant = "0";
  std::string roster;                  // a roster's bytes; empty for none
  std::string language = "bg";         // "en" for English
  bool showSolution = true;            // the solution shows after submitting
  std::string messages;                // "en": the error as the terminal says it
};

// {error: text | null, field: "Quantities" | "Points" | "FollowOnCredit" |
//  "PassMark" | "Variant" | "Roster" | null, settings: {format: 1, title,
//  quantities: ["Bn", …], points, followOnCredit, passMark, masteryScore,
//  variant, variants: {faculty number: variant}, language, showSolution} | null}
// The error in Bulgarian and Latin, or English for the language or the
// messages "en".
std::string CourseSettingsJson(const CourseChoices& choices);

// The settings' rules as the settings file holds them.
struct CourseSettingsText {
  std::string quantities;  // "Bn,Tn,…"
  std::string points, followOnCredit, passMark, variant;
  std::string language = "bg";
};

// {error: text | null (the faculty number gives no exercise, or the
//  settings hold no rule), score: "87.5", points, possible, status: "passed" |
//  "failed", result: the line to show, interactions: [{id, type, response,
//  result, weighting}] (the asked quantities', then faculty_number),
//  verdicts: [{name, kind: "right" | "follow-on" | "wrong" | "not-defined",
//  text}]}
std::string CourseGradeJson(const CourseSettingsText& settings, const std::string& facultyNumber,
                            const std::vector<std::pair<std::string, std::string>>& answers);

// {state: null | {facultyNumber, answers: [[name, text]], submitted,
//  submittedFacultyNumber, submittedAnswers: [[name, text]]}}
std::string ReadCourseStateJson(const std::string& text);

// Unknown names among the answers are left out.
struct CourseStateText {
  std::string facultyNumber;
  std::vector<std::pair<std::string, std::string>> answers;
  bool submitted = false;
  std::string submittedFacultyNumber;
  std::vector<std::pair<std::string, std::string>> submittedAnswers;
};
std::string WriteCourseStateText(const CourseStateText& state);

}  // namespace veltara::web
