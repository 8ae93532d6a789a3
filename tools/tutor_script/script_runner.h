#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include "console/console.h"

namespace tutor_script {

using ProgramTable = std::map<std::string, std::function<void(console::Console&)>, std::less<>>;

// Exit statuses of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kScriptError = 2;  // also a script that cannot be read, or output that fails
inline constexpr int kNoPause = 3;

// Runs a tutor-script script against one of the programs, writing the transcript to `out`.
int RunScript(std::istream& script, std::ostream& out, const ProgramTable& programs);

}  // namespace tutor_script
