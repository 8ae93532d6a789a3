// tutor-script FILE: runs a script against math-tutor or arts-tutor on the scripted console.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/programs.h"
#include "tools/tutor_script/script_runner.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "tutor-script: " << message << '\n';
  return tutor_script::kScriptError;
}

int Run(std::istream& script) {
  const tutor_script::ProgramTable programs = {
      {"math-tutor", apps::RunMathTutor},
      {"arts-tutor", apps::RunArtsTutor},
  };
  const int status = tutor_script::RunScript(script, std::cout, programs);
  if (!std::cout) return Fail("cannot write the transcript to standard output");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: tutor-script FILE   (or - for standard input)");
  // With standard output closed, the next file opened (a picture, say) would receive the
  // transcript.
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1) return Fail("standard output is closed");
  // Unsynchronised streams report a failed read or write in their state, as file streams do.
  std::ios::sync_with_stdio(false);
  const std::string path = argv[1];
  if (path == "-") return Run(std::cin);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return Fail(path + " is a folder, not a script");
  std::ifstream script(path);
  if (!script) return Fail("cannot read " + path);
  return Run(script);
}
