// SPDX-License-Identifier: GPL-3.0-or-later
// The state a course system hands back to the package's page
// (cmi.suspend_data), any bytes at all: a course system keeps what it was
// given, but a student's other package or a hand-edited attempt may hold
// anything. Read as the page reads it (teacher/course.h), checked:
//   - nothing throws, and a text over the 4096 characters is no state;
//   - a state's texts are UTF-8 of at most kCourseTextLimit bytes, its
//     answers one per quantity, submitted answers only with a submission;
//   - written again it is one line within the limit, which reads back to
//     the same state, and written from that the same text;
//   - a text that is a state is exactly the text it writes: one state has
//     one text (the reader takes only the escapes the writer writes).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "teacher/course.h"
#include "fuzz_support.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::IsUtf8;
using veltara::teacher::CourseAnswers;
using veltara::teacher::CourseState;
using veltara::teacher::kCourseTextLimit;
using veltara::teacher::kSuspendDataLimit;

void ExpectText(const std::string& text, const std::string& what) {
  Expect(IsUtf8(text), what + " is not UTF-8: " + Escaped(text));
  Expect(text.size() <= kCourseTextLimit, what + " is longer than the limit: " + Escaped(text));
}

void ExpectAnswers(const CourseAnswers& answers, const std::string& what) {
  std::set<veltara::Quantity> seen;
  for (const auto& [quantity, text] : answers) {
    Expect(seen.insert(quantity).second, what + " gives a quantity twice");
    ExpectText(text, what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<CourseState> state = veltara::teacher::ReadCourseState(text);
  if (!state) return 0;
  Expect(text.size() <= kSuspendDataLimit, "a text over the limit read as a state");
  ExpectText(state->facultyNumber, "the faculty number");
  ExpectText(state->submittedFacultyNumber, "the submitted faculty number");
  ExpectAnswers(state->answers, "the answers");
  ExpectAnswers(state->submittedAnswers, "the submitted answers");
  Expect(state->submitted || (state->submittedAnswers.empty() && state->submittedFacultyNumber.empty()),
         "submitted answers without a submission");
  const std::string written = veltara::teacher::WriteCourseState(*state);
  Expect(written.size() <= kSuspendDataLimit, "the state written is over the limit");
  Expect(written.find('\n') == std::string::npos, "the state written holds a line break");
  Expect(written == text, "the state written differs from the text it was read from: " + Escaped(written));
  const std::optional<CourseState> again = veltara::teacher::ReadCourseState(written);
  Expect(again && *again == *state, "the state written does not read back the same: " + Escaped(written));
  return 0;
}
