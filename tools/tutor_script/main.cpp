// tutor-script FILE: runs a script against math-tutor or arts-tutor on the scripted console.
#include <fstream>
#include <iostream>

#include "apps/programs.h"
#include "console/scripted/script_runner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tutor-script FILE   (or - for standard input)\n";
    return console::scripted::kScriptError;
  }
  const console::scripted::ProgramTable programs = {
      {"math-tutor", apps::RunMathTutor},
      {"arts-tutor", apps::RunArtsTutor},
  };
  const std::string path = argv[1];
  if (path == "-") return console::scripted::RunScript(std::cin, std::cout, programs);
  std::ifstream script(path);
  if (!script) {
    std::cerr << "tutor-script: cannot read " << path << '\n';
    return console::scripted::kScriptError;
  }
  return console::scripted::RunScript(script, std::cout, programs);
}
