// The map of how the programs run (docs/architecture.md) is only worth reading while its names
// are true. Every name it gives in backticks that looks like code must still be in the code: a
// `file.cpp:Class::Function` in that file, a bare `Function` or `Class::Member` in some source
// file. Texts, program names and script commands in backticks are not looked up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() { return std::getenv("TUTOR_SOURCE_DIR"); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::set<std::string> WordsOf(const std::string& text) {
  std::set<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordCharacter(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsWordCharacter(text[i])) ++i;
    words.insert(text.substr(start, i - start));
  }
  return words;
}

// The words of every source file of the project, by path from the source folder (of the tests,
// only the shared harness: the map names no test's own functions).
class SourceIndex {
 public:
  explicit SourceIndex(const fs::path& root) : root_(root) {
    for (const char* folder : {"apps", "art", "bench", "console", "fuzz", "language", "math",
                               "music", "shell", "tests/support", "tools", "web"}) {
      for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (!entry.is_regular_file() || path.string().find("node_modules") != std::string::npos ||
            (extension != ".cpp" && extension != ".h" && extension != ".js" &&
             extension != ".mjs")) {
          continue;
        }
        words_[path.lexically_relative(root).generic_string()] = WordsOf(ReadFile(path));
      }
    }
  }

  bool HasFile(const std::string& file) const { return fs::is_regular_file(root_ / file); }

  // Whether `file` holds every part of `name` (Class::~Class counts as Class).
  bool FileNames(const std::string& file, const std::string& name) const {
    const auto found = words_.find(file);
    if (found == words_.end()) return false;
    for (const std::string& part : WordsOf(name)) {
      if (!found->second.contains(part)) return false;
    }
    return true;
  }

  bool SomeFileNames(const std::string& name) const {
    for (const auto& [file, words] : words_) {
      if (FileNames(file, name)) return true;
    }
    return false;
  }

 private:
  fs::path root_;
  std::map<std::string, std::set<std::string>> words_;
};

// The names of the map's text that the code no longer has, each with why.
std::vector<std::string> StaleNames(const std::string& map_text, const SourceIndex& index) {
  static const std::regex backticked("`([^`\n]+)`");
  static const std::regex file_and_name(R"(([\w./-]+\.(?:cpp|h|js|mjs)):(~?\w+(?:::~?\w+)*))");
  static const std::regex file_only(R"([\w./-]+\.(?:cpp|h|js|mjs))");
  static const std::regex bare_name(R"(~?[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)*)");
  std::vector<std::string> stale;
  for (auto it = std::sregex_iterator(map_text.begin(), map_text.end(), backticked);
       it != std::sregex_iterator(); ++it) {
    const std::string span = (*it)[1];
    std::smatch parts;
    if (std::regex_match(span, parts, file_and_name)) {
      if (!index.HasFile(parts[1])) {
        stale.push_back(span + ": no such file");
      } else if (!index.FileNames(parts[1], parts[2])) {
        stale.push_back(span + ": not in that file");
      }
    } else if (std::regex_match(span, file_only)) {
      if (!index.HasFile(span)) stale.push_back(span + ": no such file");
    } else if (std::regex_match(span, bare_name)) {
      if (!index.SomeFileNames(span)) stale.push_back(span + ": in no source file");
    }
  }
  return stale;
}

TEST(ArchitectureMap, EveryNameItGivesIsInTheCode) {
  const std::string map_text = ReadFile(SourceDir() / "docs/architecture.md");
  ASSERT_NE(map_text.find("## The program pulls"), std::string::npos);
  EXPECT_EQ(StaleNames(map_text, SourceIndex(SourceDir())), std::vector<std::string>{});
}

// The check itself: each kind of stale name is found, and names that are there are not.
TEST(ArchitectureMap, FindsStaleNames) {
  const SourceIndex index(SourceDir());
  const struct {
    std::string text;
    std::vector<std::string> stale;
  } cases[] = {
      {"`console/console.cpp:Console::ReadKey`, `console/pacing.h`, `KeyBuffer::Push`", {}},
      {"`console/disk/system_disk_sync.cpp:HeldLock::~HeldLock`, `math-tutor`, `click ROW COL`",
       {}},
      {"`console/console.cpp:Console::ReadKeyAgain`",
       {"console/console.cpp:Console::ReadKeyAgain: not in that file"}},
      {"`console/pacing.cpp:TextScreen::Put`",
       {"console/pacing.cpp:TextScreen::Put: not in that file"}},
      {"`console/sdl/frame.cpp:ComposeFrame`",
       {"console/sdl/frame.cpp:ComposeFrame: no such file"}},
      {"`console/sdl/pacing.h`", {"console/sdl/pacing.h: no such file"}},
      {"`ChooseFromMenuTwice` and `Pacing::DrawLater`",
       {"ChooseFromMenuTwice: in no source file", "Pacing::DrawLater: in no source file"}},
  };
  for (const auto& test_case : cases) {
    EXPECT_EQ(StaleNames(test_case.text, index), test_case.stale) << test_case.text;
  }
}

}  // namespace
