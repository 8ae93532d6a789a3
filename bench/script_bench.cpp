// script-bench: how tutor-script's cost grows with its input. Scheduling keys with `after` in
// decreasing and in increasing order, and typing one long `type` line, at growing sizes: time per
// line and memory per typed character should stay flat. A program to run by hand, not a test.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "console/console.h"
#include "tools/tutor_script/script_runner.h"

namespace {

// Reads every key it is given and waits for more.
void ReadKeysForever(console::Console& con) {
  for (;;) con.ReadKey();
}

double RunSeconds(const std::string& script) {
  const tutor_script::ProgramTable programs = {{"reader", ReadKeysForever}};
  std::istringstream in(script);
  std::ostringstream out;
  const auto start = std::chrono::steady_clock::now();
  tutor_script::RunScript(in, out, programs);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BenchAfter(int lines, bool decreasing) {
  std::string script = "program reader\n";
  for (int i = 0; i < lines; ++i) {
    script += "after " + std::to_string(decreasing ? lines - i : i + 1) + " key ENTER\n";
  }
  script += "end\n";
  const double seconds = RunSeconds(script);
  std::printf("%8d after lines, %s: %8.1f ms, %6.2f us a line\n", lines,
              decreasing ? "decreasing" : "increasing", seconds * 1e3, seconds * 1e6 / lines);
}

// Run in a process of its own, so that the peak is this run's alone. The script text itself is
// held twice (the script and the line read from it).
void BenchType(int characters) {
  const long before_kb = PeakResidentKilobytes();
  const std::string script = "program reader\ntype " + std::string(characters, 'x') + "\nend\n";
  const double seconds = RunSeconds(script);
  const long growth_kb = PeakResidentKilobytes() - before_kb;
  std::printf("%8d typed characters: %8.1f ms, peak memory +%ld kB (%.1f bytes a character)\n",
              characters, seconds * 1e3, growth_kb, growth_kb * 1024.0 / characters);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "type") {
    BenchType(std::stoi(argv[2]));
    return 0;
  }
  for (int lines : {25'000, 50'000, 100'000}) {
    BenchAfter(lines, true);
    BenchAfter(lines, false);
  }
  std::fflush(stdout);
  for (const char* characters : {"1000000", "3000000", "10000000"}) {
    const std::string command = std::string("'") + argv[0] + "' type " + characters;
    if (std::system(command.c_str()) != 0) return 1;
  }
}
