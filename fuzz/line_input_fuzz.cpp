// The prompted line input: any keys, ordinary and extended, typed into one prompt after another
// on the 40- and 80-column screens and on the graphics screen, until the keys run out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "fuzz/check.h"
#include "tests/support/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A byte 0 makes an extended key of itself and the byte after it.
  std::vector<console::Input> keys;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(console::Key::Scan(data[++i]));
    } else {
      keys.push_back(console::Key::Character(data[i]));
    }
  }
  tutor_test::TestMachine machine;
  machine.Type(keys);
  machine.RunProgram([&](console::Console& con) {
    switch (data[0] % 3) {
      case 0:
        con.SetTextScreen(40);
        break;
      case 1:
        con.SetTextScreen(80);
        break;
      default:
        con.SetGraphicsScreen();
        break;
    }
    con.Locate(1 + data[0] % 25, 1 + data[0] % 40);
    for (;;) {
      const std::string item = con.InputLine("? ");
      Check(item.find('\r') == std::string::npos);
      Check(con.CursorRow() >= 1 && con.CursorRow() <= 25);
    }
  });
  return 0;
}
