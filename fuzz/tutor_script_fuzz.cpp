// tutor-script's parser and runner: any script ends with one of the four exit statuses. The
// program it drives is a small one that reads keys, prints, plays, waits and draws, so that every
// command has something to act on while each run stays short. Scripts that would write a picture
// are skipped: their path could name any file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "fuzz/check.h"
#include "tools/tutor_script/script_runner.h"

namespace {

void SmallProgram(console::Console& con) {
  con.SetTextScreen(40);
  con.SeedFromClock();
  for (;;) {
    const console::Key key = con.ReadKey();
    if (!key) continue;
    if (key == console::key::kEscape) return;
    if (key == 'p') con.Play("t200 l8 c d e");
    if (key == 'd') con.Delay(1.5);
    if (key == 'b') con.Beep();
    if (key == 'g') {
      con.SetGraphicsScreen();
      con.Circle(160, 100, 50, 3);
      con.SetTextScreen(40);
    }
    if (key == 'i') con.Print(con.InputLine("? "));
    if (key == 'j') con.PrintNumber(con.Joystick(0) + con.Rnd());
    con.Print(key.Codes());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find("png") != std::string::npos) return 0;
  const tutor_script::ProgramTable programs = {{"math-tutor", SmallProgram},
                                               {"arts-tutor", SmallProgram}};
  std::istringstream script(text);
  std::ostringstream transcript;
  const int status = tutor_script::RunScript(script, transcript, programs);
  Check(status >= tutor_script::kScriptPassed && status <= tutor_script::kNoPause);
  return 0;
}
