#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include "console/console.h"

namespace console::scripted {

using ProgramTable = std::map<std::string, std::function<void(Console&)>, std::less<>>;

// Exit statuses of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kScriptError = 2;
inline constexpr int kNoPause = 3;

// Runs a tutor-script script against one of the programs, writing the transcript to `out`.
int RunScript(std::istream& script, std::ostream& out, const ProgramTable& programs);

}  // namespace console::scripted
