/*
 * Runs a script through the script runner in memory and splits what it printed into lines that a
 * test can search by section or as a whole.
 */
#include "tests/support/script_transcript.h"

#include <algorithm>
#include <sstream>

#include "apps/programs.h"
#include "tools/tutor_script/script_runner.h"

namespace tutor_test {

// Lines starting with "> " are echoed commands and are left out. The marker must match the whole
// comment, and sections with the same marker are joined.
std::vector<std::string> Transcript::After(const std::string& marker) const {
  std::vector<std::string> found;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.starts_with("> #")) {
      inside = line == "> # " + marker;
    } else if (inside && !line.starts_with("> ")) {
      found.push_back(line);
    }
  }
  return found;
}

bool Transcript::Has(const std::string& wanted) const {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

Transcript RunArtsScript(const std::string& script) {
  const tutor_script::ProgramTable programs = {{"arts-tutor", apps::RunArtsTutor}};
  std::istringstream in(script);
  std::ostringstream out;
  Transcript transcript;
  transcript.status = tutor_script::RunScript(in, out, programs);
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) transcript.lines.push_back(line);
  return transcript;
}

}  // namespace tutor_test
