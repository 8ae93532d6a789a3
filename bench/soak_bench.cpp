// soak-bench: long runs of both programs through tutor-script on the virtual clock: 10,000 math
// problems across the three activities and four levels, hours of each moving picture, thousands
// of composer entries, and the word editor adding and deleting hundreds of nouns. Each soak runs
// in a process of its own, first a tenth as long, then in full; the peak resident memory (VmHWM)
// after each shows whether memory stays flat. A program to run by hand, not a test.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "tools/tutor_script/script_runner.h"

namespace {

namespace fs = std::filesystem;

// The transcript, of which only the last line is kept (the script ends with `time`).
class LastLine final : public std::streambuf {
 public:
  const std::string& last() const { return last_; }

 protected:
  int overflow(int c) override {
    if (c == '\n') {
      last_.swap(line_);
      line_.clear();
    } else if (c != traits_type::eof()) {
      line_.push_back(static_cast<char>(c));
    }
    return traits_type::not_eof(c);
  }

 private:
  std::string line_;
  std::string last_;
};

std::string Repeated(const std::string& key, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key + " ";
  return keys;
}

// Each problem: a level, one answer (right now and then), ESC back to the level menu.
std::string MathScript(int problems) {
  std::string script = "program math-tutor\nkey ENTER\nkey ENTER\nkey UP UP UP ENTER\n";
  for (int activity = 0, answer = 0; activity < 3; ++activity) {
    for (int i = 0; i < problems / 3; ++i, answer += 7) {
      script += "key " + Repeated("DOWN", i % 4 + 1) + "ENTER\n";
      script += "type " + std::to_string(answer % 19) + "\nkey ENTER\nkey ESC\n";
    }
    script += "key ESC\nexpect 2 16 \"Main Menu\"\n";
    if (activity < 2) script += "key DOWN ENTER\n";
  }
  return script;
}

// Spider webs, space tunnels, worms and ribbons, each for `hours`. tutor-script keeps every event
// until `events` prints it (a picture's pace is a delay, thousands an hour), so each hour ends
// with `events`.
std::string PicturesScript(int hours) {
  std::string script = "program arts-tutor\nkey ENTER\nkey ENTER\nkey UP UP UP ENTER\n";
  for (int ups = 4; ups >= 1; --ups) {
    script += "after 0 key " + Repeated("UP", ups) + "ENTER\n";
    for (int hour = 0; hour < hours; ++hour) script += "wait 3600\nevents\n";
    script += "after 0 key ESC\nrun\nexpect 9 17 \"Art Menu\"\n";
  }
  return script;
}

// Notes, rests, octave changes and take-backs, a new tune every 900 entries.
std::string ComposerScript(int entries) {
  static const char* const kKeys[] = {"a", "b",  "c", "d",    "e", "f", "g",
                                      "-", "UP", "c", "DOWN", "x", "e"};
  std::string script =
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey RIGHT\nkey UP UP UP UP ENTER\n";
  for (int i = 0; i < entries; ++i) {
    script += std::string("key ") + kKeys[i % std::size(kKeys)] + "\n";
    if (i % 900 == 899) script += "key n\n";
  }
  return script + "key ESC\nexpect 2 16 \"Main Menu\"\n";
}

// Each round adds 30 nouns to the 67 of the default file and saves, then deletes them again.
std::string EditorScript(int rounds) {
  std::string script =
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey ALTJ\nkey DOWN DOWN DOWN DOWN DOWN ENTER\n";
  for (int round = 0; round < rounds; ++round) {
    script += "key UP UP ENTER\n";
    for (int i = 0; i < 30; ++i) {
      script += "type w" + std::to_string(round * 30 + i) + "\nkey ENTER\n";
    }
    script += "type s\nkey ENTER\nkey UP ENTER\n";
    for (int i = 0; i < 67; ++i) script += "key n\n";
    for (int i = 0; i < 30; ++i) script += "key d\n";
    script += "expect 10 18 \"Add\"\n";
  }
  return script + "key ESC\nkey ESC\nexpect 2 16 \"Main Menu\"\n";
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void RunOnce(const std::string& what, const std::string& script) {
  const tutor_script::ProgramTable programs = {{"math-tutor", apps::RunMathTutor},
                                               {"arts-tutor", apps::RunArtsTutor}};
  std::istringstream in(script + "time\n");
  LastLine transcript;
  std::ostream out(&transcript);
  const auto start = std::chrono::steady_clock::now();
  const int status = tutor_script::RunScript(in, out, programs);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("  %-34s %s, virtual %s s, real %6.1f s, VmHWM %6.1f MB\n", what.c_str(),
              status == tutor_script::kScriptPassed ? "passed" : "FAILED",
              transcript.last().substr(5).c_str(), seconds, PeakResidentKilobytes() / 1024.0);
  std::fflush(stdout);
}

struct Soak {
  const char* name;
  std::function<std::string(int)> script;
  int full;
  const char* unit;
};

}  // namespace

int main() {
  const fs::path words = fs::path(TUTOR_SOURCE_DIR) / "data" / "words";
  const fs::path scratch = fs::temp_directory_path() / ("soak-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  fs::copy(words, scratch);
  fs::current_path(scratch);
  const Soak soaks[] = {
      {"math", MathScript, 10'002, "problems"},
      {"moving pictures", PicturesScript, 10, "hours of each picture"},
      {"composer", ComposerScript, 5'000, "entries"},
      {"word editor", EditorScript, 20, "rounds of 30 nouns added and deleted"},
  };
  for (const Soak& soak : soaks) {
    std::printf("%s\n", soak.name);
    std::fflush(stdout);
    if (const pid_t child = fork(); child == 0) {
      for (const int size : {soak.full / 10, soak.full}) {
        RunOnce(std::to_string(size) + " " + soak.unit, soak.script(size));
      }
      std::_Exit(0);
    } else {
      int status = 0;
      waitpid(child, &status, 0);
    }
  }
  const bool kept = ReadFile("noun1.dat") == ReadFile(words / "noun1.dat");
  std::printf("noun1.dat after the editor soak: %s\n", kept ? "as it was" : "CHANGED");
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  return kept ? 0 : 1;
}
