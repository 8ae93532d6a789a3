/*
 * Settles what a run does from its arguments. StartFromCommandLine reads them left to right, and
 * the first that is not --fullscreen ends the run with printed text and a status. Otherwise the
 * collected options go on to RunOnBestConsole.
 */
#include "apps/command_line.h"

#include <iostream>

namespace apps {

namespace {

std::ostream& PrintUsage(std::ostream& out, const ProgramIdentity& identity) {
  return out << identity.name << " [--fullscreen] [--help] [--version]\n";
}

void PrintHelp(const ProgramIdentity& identity) {
  PrintUsage(std::cout << "Usage: ", identity) << identity.summary << "\n";
  if (!identity.folder_note.empty()) std::cout << identity.folder_note << "\n";
  std::cout << "\n"
               "  --fullscreen  start full screen (F11 or Alt+Enter switches)\n"
               "  --help        show this help and exit\n"
               "  --version     show the version and exit\n";
}

}  // namespace

int StartFromCommandLine(int argc, char** argv, const ProgramIdentity& identity,
                         ProgramEntry program) {
  ConsoleOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      PrintHelp(identity);
      return 0;
    }
    if (argument == "--version") {
      std::cout << identity.name << " (PIPPINWOOD) " << TUTOR_VERSION << "\n";
      return 0;
    }
    // Order decides: "--fullscreen --help" prints the help and returns 0, while "--bad --help"
    // returns 2 before the help is reached.
    if (argument != "--fullscreen") {
      PrintUsage(std::cerr << "usage: ", identity);
      return 2;
    }
    options.fullscreen = true;
  }
  // The icon is drawn only here, so runs that just print never build it.
  return RunOnBestConsole(identity.window_title, identity.window_icon(), program, options);
}

}  // namespace apps
