#pragma once

// arts-tutor run by tutor-script from a script given as text, and what the commands printed.

#include <string>
#include <vector>

namespace tutor_test {

struct Transcript {
  int status = -1;
  std::vector<std::string> lines;

  // The lines the commands printed after the comment "# marker", up to the next comment.
  std::vector<std::string> After(const std::string& marker) const;
  bool Has(const std::string& wanted) const;
};

Transcript RunArtsScript(const std::string& script);

}  // namespace tutor_test
