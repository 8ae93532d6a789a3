// soak-bench: long runs of both programs through tutor-script on the virtual clock: 10,000 math
// problems across the three activities and four levels, hours of each moving picture, thousands
// of composer entries, and the word editor adding and deleting hundreds of nouns. Each soak runs
// in a process of its own, first a tenth as long, then in full; the peak resident memory (VmHWM)
// after each shows whether memory stays flat. Then the editors on huge word files: a spelling
// file of a million words and a word list of 256 MB, and ENGLISH LEVEL 2 on a million sentences.
// The spelling editor's figures are also printed as "figure NAME VALUE" lines, for
// bench/targets.sh; with --targets only the spelling file of a million words is run.
// A program to run by hand, not a test.
//   soak-bench [--targets]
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

struct Timed {
  bool passed = false;
  std::string virtual_s;  // the script's virtual time
  double real_s = 0;
};

Timed RunTimed(const std::string& script) {
  const tutor_script::ProgramTable programs = {{"math-tutor", apps::RunMathTutor},
                                               {"arts-tutor", apps::RunArtsTutor}};
  std::istringstream in(script + "time\n");
  LastLine transcript;
  std::ostream out(&transcript);
  const auto start = std::chrono::steady_clock::now();
  const int status = tutor_script::RunScript(in, out, programs);
  return {status == tutor_script::kScriptPassed, transcript.last().substr(5),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

void RunOnce(const std::string& what, const std::string& script) {
  const Timed run = RunTimed(script);
  std::printf("  %-34s %s, virtual %s s, real %6.1f s, VmHWM %6.1f MB\n", what.c_str(),
              run.passed ? "passed" : "FAILED", run.virtual_s.c_str(), run.real_s,
              PeakResidentKilobytes() / 1024.0);
  std::fflush(stdout);
}

// Runs `body` in a process of its own, so that its VmHWM is its own.
void InChild(const std::function<void()>& body) {
  if (const pid_t child = fork(); child == 0) {
    body();
    std::fflush(stdout);
    std::_Exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }
}

// --- huge word files ---

constexpr long kSpellingRecords = 1'000'000;
constexpr int kWordsAdded = 100;
constexpr std::uintmax_t kHugeListBytes = 256u << 20;
constexpr long kSentenceRecords = 1'000'000;
constexpr int kQuestions = 200;

// Six letters from a number, base 26: a different word for each number below 26^6.
std::string SixLetters(long number) {
  std::string word(6, 'a');
  for (int place = 5; place >= 0; --place, number /= 26) word[place] += number % 26;
  return word;
}

// The level 4 spelling editor opened, its ADD WORDS screen, `words` new words typed, and back.
std::string SpellingAddScript(int words) {
  std::string script =
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey ALTJ\nkey DOWN DOWN DOWN DOWN ENTER\n"
      "key UP UP ENTER\n";
  // A capital first letter: a word the file does not hold.
  for (int i = 0; i < words; ++i) script += "type Q" + SixLetters(i).substr(1) + "\nkey ENTER\n";
  return script + "type s\nkey ENTER\nexpect 10 15 \"ADD WORDS\"\nkey ESC\nkey ESC\n";
}

// spell_4.dat of a million words: the time to open ADD WORDS, and to add each word after it.
void HugeSpellingFile() {
  {
    std::ofstream out("spell_4.dat", std::ios::binary);
    for (long number = 0; number < kSpellingRecords; ++number) out << SixLetters(number * 7);
  }
  const Timed open = RunTimed(SpellingAddScript(0));
  const Timed adding = RunTimed(SpellingAddScript(kWordsAdded));
  const double word_added_ms = (adding.real_s - open.real_s) / kWordsAdded * 1000.0;
  const bool passed = open.passed && adding.passed;
  std::printf("  %ld records: ADD WORDS opens in %.3f s, a word is added in %.2f ms (%s)\n",
              kSpellingRecords, open.real_s, word_added_ms, passed ? "passed" : "FAILED");
  // A run that failed has no figures to give.
  if (passed) {
    std::printf("figure editor_add_words_open_s %.4f\nfigure editor_word_added_ms %.3f\n",
                open.real_s, word_added_ms);
  }
  fs::remove("spell_4.dat");
}

// ENGLISH LEVEL 2 past its lesson, then `questions` sentences each answered right (every record
// is S-V, the menu's first item) and the next one asked.
std::string SentenceScript(int questions) {
  std::string script =
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey UP ENTER\nkey UP ENTER\n"
      "key SPACE\nkey SPACE\nkey SPACE\nkey SPACE\nkey SPACE\n";
  for (int i = 0; i < questions; ++i) script += "key DOWN ENTER\nkey SPACE\n";
  return script + "expect 1 1 \"Which basic sentence pattern\"\nkey ESC\n";
}

// sentence.dat of a million records: the time to count them and ask the first, and each next one.
void HugeSentenceFile() {
  const fs::path kept = "sentence.kept";
  fs::rename("sentence.dat", kept);
  {
    std::ofstream out("sentence.dat", std::ios::binary);
    for (long record = 0; record < kSentenceRecords; ++record) {
      out << "\"The " << SixLetters(record) << " ran.\",\"S-V\"\r\n";
    }
  }
  const Timed first = RunTimed(SentenceScript(0));
  const Timed asking = RunTimed(SentenceScript(kQuestions));
  std::printf("  %ld sentences: the first asked after %.3f s, each next one in %.2f ms (%s)\n",
              kSentenceRecords, first.real_s, (asking.real_s - first.real_s) / kQuestions * 1000.0,
              first.passed && asking.passed ? "passed" : "FAILED");
  fs::remove("sentence.dat");
  fs::rename(kept, "sentence.dat");
}

// noun1.dat of 256 MB: Edit deletes its first word and saves; the editor holds the table only.
void HugeWordList() {
  const fs::path kept = "noun1.kept";
  fs::rename("noun1.dat", kept);
  {
    std::string block;
    while (block.size() < (1u << 20)) block += "\"word\"\r\n";
    std::ofstream out("noun1.dat", std::ios::binary);
    for (std::uintmax_t written = 0; written < kHugeListBytes; written += block.size()) {
      out << block;
    }
  }
  const Timed edit = RunTimed(
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey ALTJ\nkey DOWN DOWN DOWN DOWN DOWN ENTER\n"
      "key UP ENTER\nkey d\nkey s\nexpect 10 18 \"Add\"\n");
  const bool saved = edit.passed && fs::file_size("noun1.dat") == kHugeListBytes - 8;
  std::printf("  %ju MB word list: a deletion saved in %.2f s, VmHWM %.1f MB (%s)\n",
              kHugeListBytes >> 20, edit.real_s, PeakResidentKilobytes() / 1024.0,
              saved ? "passed" : "FAILED");
  fs::remove("noun1.dat");
  fs::rename(kept, "noun1.dat");
}

struct Soak {
  const char* name;
  std::function<std::string(int)> script;
  int full;
  const char* unit;
};

}  // namespace

int main(int argc, char** argv) {
  const bool targets_only = argc > 1 && std::string(argv[1]) == "--targets";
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
  if (!targets_only) {
    for (const Soak& soak : soaks) {
      std::printf("%s\n", soak.name);
      std::fflush(stdout);
      InChild([&soak] {
        for (const int size : {soak.full / 10, soak.full}) {
          RunOnce(std::to_string(size) + " " + soak.unit, soak.script(size));
        }
      });
    }
  }
  std::printf("huge word files\n");
  std::fflush(stdout);
  InChild(HugeSpellingFile);
  bool kept = true;
  if (!targets_only) {
    InChild(HugeWordList);
    InChild(HugeSentenceFile);
    kept = ReadFile("noun1.dat") == ReadFile(words / "noun1.dat");
    std::printf("noun1.dat after the editor soak: %s\n", kept ? "as it was" : "CHANGED");
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  return kept ? 0 : 1;
}
