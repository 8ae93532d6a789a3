// A program of the web page: math-tutor or arts-tutor, chosen by TUTOR_PAGE_PROGRAM.
#include <emscripten.h>

#include <memory>
#include <string>

#include "apps/programs.h"
#include "console/console.h"
#include "console/web/stored_files.h"
#include "console/web/web_backend.h"

extern "C" {
void web_finished();

// The text screen as shown, for the page's tests; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_screen_text() {
  static std::string text;
  text = console::web::ShownText();
  return text.c_str();
}
}

int main() {
#ifdef TUTOR_PAGE_WORD_FOLDER
  // The word files: the browser's storage, seeded from the defaults built into the program.
  console::web::OpenStoredFolder("/words", "/defaults");
#endif
  std::unique_ptr<console::Backend> backend = console::web::OpenWebBackend();
  console::Console con(*backend, console::web::StoredFileSystem());
  con.LimitWaitingKeys(console::kLiveKeyboardKeys);
  TUTOR_PAGE_PROGRAM(con);
  web_finished();
  return 0;
}
