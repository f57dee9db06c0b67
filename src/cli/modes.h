// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handlers of veltara-report's modes, one file each (*_mode.cpp). Each
// runs its mode with the decimal separator already set, writes to standard
// output and error, and gives the exit status (cli/exit_status.h).

#include "cli/options.h"

namespace veltara::cli {

int RunHelp(const HelpArguments& arguments);
int RunReport(const ReportArguments& arguments);          // report_mode.cpp
int RunAnswerKey(const AnswerKeyArguments& arguments);    // answer_key_mode.cpp
int RunCheck(const CheckArguments& arguments);            // check_mode.cpp
int RunRosterDocument(const RosterArguments& arguments);  // roster_mode.cpp: --sheets, --solutions
int RunSpace(const SpaceArguments& arguments);            // space_mode.cpp: --space
int RunGrade(const GradeArguments& arguments);            // grade_mode.cpp
int RunStrain(const StrainArguments& arguments);          // strain_mode.cpp: --strain, --rosette, --strain-exercise
int RunStrainAnswerKey(const AnswerKeyArguments& arguments);  // strain_mode.cpp: --answer-key --kind strain

}  // namespace veltara::cli
