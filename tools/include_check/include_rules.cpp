/*
 * Reads the #include lines of the source files under a root folder and reports those that a fixed
 * table of folder rules forbids. CheckIncludes walks the table's top-level folders, picks for a
 * file the rule of its deepest folder and hands both to CheckFile. There the included name is
 * looked up in the same table, which thus says both what a folder may use and which folder a name
 * belongs to. Rules are compared by address, so they have to be passed as references or pointers
 * into the table, not as copies.
 */
#include "tools/include_check/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace include_check {

namespace {

namespace fs = std::filesystem;

// Nothing is inherited: a nested folder's rule replaces its parent's, so console/disk has to list
// console in order to use it.
struct FolderRule {
  std::string_view folder;
  std::vector<std::string_view> may_use;  // besides the folder itself; "*" is everything
  bool standard_library_only = true;      // angle-bracket includes
  bool activities_by_face = false;        // an activity only through its face header
};

// The activities, each of which shows the programs one face: "math/math.h" for math/.
const std::array<std::string_view, 4> kActivities = {"math", "language", "art", "music"};

// A nested folder is reached only through the walk of its top-level folder, so an entry such as
// console/sdl needs the console entry too. The order of the entries does not matter, since the
// longest match wins.
const std::array<FolderRule, 14> kRules = {{
    {"console", {}, true},
    {"console/disk", {"console"}, false},
    // The scripted console runs the programs on the files of the current directory.
    {"console/scripted", {"console", "console/disk"}, false},
    {"console/window", {"console"}, true},
    {"console/sdl", {"console", "console/window"}, false},
    {"console/terminal", {"console"}, false},
    {"console/web", {"console", "console/window", "console/disk"}, false},
    {"shell", {"console"}, true},
    {"math", {"shell", "console"}, true},
    {"language", {"shell", "console"}, true},
    {"art", {"shell", "console"}, true},
    {"music", {"shell", "console"}, true},
    {"apps", {"*"}, false, true},
    {"web", {"*"}, false, true},
}};

// The slash keeps a folder apart from longer names that begin like it: "console/window/a.h" is
// inside "console/window", "console/windows.h" is not. The size test comes first because it keeps
// the index within the path.
bool IsInside(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// The rule of the deepest folder that holds `path`, if any.
const FolderRule* RuleFor(std::string_view path) {
  const FolderRule* found = nullptr;
  for (const FolderRule& rule : kRules) {
    // Both "console" and "console/sdl" hold "console/sdl/sdl_backend.h"; the longer name, 11
    // characters against 7, is kept.
    if (IsInside(path, rule.folder) &&
        (found == nullptr || rule.folder.size() > found->folder.size())) {
      found = &rule;
    }
  }
  return found;
}

// A standard library header: a bare name such as <vector> or <cstdio>.
bool IsStandardHeader(std::string_view name) {
  return name.find('.') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

// The face of an activity's folder, or nothing for any other folder.
std::optional<std::string> FaceOf(std::string_view folder) {
  if (std::ranges::find(kActivities, folder) == kActivities.end()) return std::nullopt;
  return std::string(folder) + "/" + std::string(folder) + ".h";
}

std::string Uses(const FolderRule& rule) {
  std::string text(rule.folder);
  for (std::string_view other : rule.may_use) text += ", " + std::string(other);
  return text;
}

void CheckFile(const fs::path& file, const std::string& relative, const FolderRule& rule,
               std::vector<Violation>& violations) {
  // Anchored at the start of the line, so an include behind // is passed over, while one inside an
  // inactive #if is still checked. Group 1 is the opening mark, group 2 the name.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch match;
    if (!std::regex_search(text, match, kInclude)) continue;
    const std::string name = match[2];
    if (match[1] == "<") {
      if (rule.standard_library_only && !IsStandardHeader(name)) {
        violations.push_back({relative, line,
                              "includes <" + name + ">: " + std::string(rule.folder) +
                                  " uses the standard library only"});
      }
      continue;
    }
    const FolderRule* used = RuleFor(name);
    // This has to come before the "*" test, which would otherwise let apps/ include any header of
    // math/. A folder that is not an activity has no face and falls through to the tests below.
    if (rule.activities_by_face && used != nullptr && used != &rule) {
      const std::optional<std::string> face = FaceOf(used->folder);
      if (face && name != *face) {
        violations.push_back({relative, line,
                              "includes \"" + name + "\": " + std::string(rule.folder) + " uses " +
                                  std::string(used->folder) + " through \"" + *face + "\" only"});
        continue;
      }
    }
    if (std::ranges::find(rule.may_use, "*") != rule.may_use.end()) continue;
    // A name outside the table's folders, such as a bare "menus.h", has no rule and is refused, so
    // even a neighbour is included by its path from the root.
    const bool allowed =
        used != nullptr &&
        (used == &rule || std::ranges::find(rule.may_use, used->folder) != rule.may_use.end());
    if (!allowed) {
      violations.push_back({relative, line,
                            "includes \"" + name + "\": " + std::string(rule.folder) + " may use " +
                                Uses(rule) + " only"});
    }
  }
}

}  // namespace

std::vector<Violation> CheckIncludes(const fs::path& root) {
  std::vector<Violation> violations;
  for (const FolderRule& top : kRules) {
    if (top.folder.find('/') != std::string_view::npos) continue;  // walked from its parent
    const fs::path folder = root / top.folder;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h")) {
        continue;
      }
      const std::string relative = fs::relative(file, root).generic_string();
      // The dereference relies on the relative path beginning with a folder of the table, followed
      // by '/'.
      CheckFile(file, relative, *RuleFor(relative), violations);
    }
  }
  // Directories are walked in no specified order; sorting gives the same report each time. A line
  // yields at most one violation, so file and line settle the order.
  std::ranges::sort(violations, [](const Violation& a, const Violation& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return violations;
}

std::string Describe(const Violation& violation) {
  return violation.file + ":" + std::to_string(violation.line) + ": " + violation.message;
}

}  // namespace include_check
