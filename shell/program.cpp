/*
 * Runs a tutor program from its title screen to its end, driven by a ProgramDescription. Two
 * screens that wait for a key come first, then a loop in which each round draws the main menu,
 * lets the child choose and hands MenuChoice to the program's dispatch. The choice and the sound
 * setting live in ProgramState, so they carry over from round to round and survive an error. A
 * console::RuntimeError thrown inside the loop unwinds to RunProgram, which reports it and starts
 * the menu again.
 */
#include "shell/program.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "shell/menus.h"
#include "shell/screen_parts.h"

namespace shell {

namespace {

constexpr std::array<std::string_view, 2> kTitleCredits = {"Written by the",
                                                           "PIPPINWOOD developers"};
constexpr std::string_view kNoticeCredit = "Made with care by the PIPPINWOOD developers";
constexpr std::array<std::string_view, 4> kNoticeLines = {
    "This is free software for children. You may copy it and share it with any",
    "school, club or family, as long as you pass it on whole and unchanged and",
    "ask nothing for it. It comes with no warranty of any kind; we made it for",
    "young learners with care, and we are glad to hear how it helps them grow.",
};
constexpr std::string_view kNoticeClosing = "Have fun, and happy learning!";
constexpr std::array<std::string_view, 3> kNameAndAddress = {
    "The PIPPINWOOD developers", "The Workshop in the Wood", "Pippinwood, Once Upon a Time"};
constexpr std::string_view kPressAnyKey = "Press any key to continue";

// MenuItems has 12 elements and index 0 stays unused, which leaves room for 11.
constexpr std::size_t kMaxMainMenuItems = 11;
constexpr double kErrorPauseSeconds = 2;

void PrintLineAt(console::Console& con, int row, int column, std::string_view text) {
  con.Locate(row, column);
  con.PrintLine(text);
}

// The house on the graphics screen in background blue and palette 1, and the welcome texts.
void ShowTitleScreen(ProgramState& state, const ProgramDescription& program) {
  console::Console& con = state.con;
  con.SetGraphicsScreen();
  con.SetGraphicsColour(1, 1);
  DrawTitleHouse(con);
  PrintLineAt(con, 8, 21, "Welcome to");
  PrintLineAt(con, 11, 16, program.title_text);
  PrintLineAt(con, 14, 19, kTitleCredits[0]);
  PrintLineAt(con, 15, 19, kTitleCredits[1]);
  PrintLineAt(con, 23, 8, kPressAnyKey);
}

void ShowNoticeScreen(ProgramState& state, const ProgramDescription& program) {
  console::Console& con = state.con;
  con.SetTextScreen(80);
  con.SetColour(7, 1, 4);
  con.ClearScreen();
  PrintLineAt(con, 6, 30, program.notice_text);
  PrintLineAt(con, 7, 27, kNoticeCredit);
  // The four lines fill rows 11 to 14 and the closing line sits on row 15, so a fifth line would
  // be overwritten.
  for (std::size_t i = 0; i < kNoticeLines.size(); ++i) {
    PrintLineAt(con, 11 + static_cast<int>(i), 4, kNoticeLines[i]);
  }
  PrintLineAt(con, 15, 4, kNoticeClosing);
  for (std::size_t i = 0; i < kNameAndAddress.size(); ++i) {
    PrintLineAt(con, 17 + static_cast<int>(i), 33, kNameAndAddress[i]);
  }
  PrintLineAt(con, 23, 28, kPressAnyKey);
}

// One round of the main loop: the menu, the sound setting, the chosen activity.
AfterChoice RunMainMenu(ProgramState& state, const ProgramDescription& program) {
  console::Console& con = state.con;
  const int item_count = static_cast<int>(program.main_menu_items.size());
  con.SetColour(7, 1);
  con.ClearScreen();
  DrawMainMenuScreen(state);
  // Entry i - 1 of the description becomes menu item i. END is last in the description, so it
  // lands on item_count, the value ESC gives.
  for (int i = 1; i <= item_count; ++i) {
    state.MenuItems[static_cast<std::size_t>(i)] =
        program.main_menu_items[static_cast<std::size_t>(i - 1)];
  }
  state.ShowSoundToggle = true;
  // An activity's own menu (the file editor's) may leave a larger MenuChoice behind after an
  // error; the main menu then opens on END.
  if (state.MenuChoice > item_count || state.MenuChoice < 1) state.MenuChoice = item_count;
  // MenuChoice must be in range here: ChooseFromMenu raises a run-time error otherwise, and
  // RunProgram would come back with the same bad value again and again. The hidden menu key leaves
  // item_count + 1, which dispatch gets to see before the next round resets it.
  ChooseFromMenu(state, 7, 8, state.MenuChoice, state.SoundChoice,
                 {.text_fg = 7, .highlight_bg = 1, .text_bg = 4}, state.MenuItems, item_count,
                 state.ShowSoundToggle);
  // Copied before the dispatch, so the chosen activity already runs with the new setting.
  if (state.SoundChoice == 1) state.SoundOff = 0;
  if (state.SoundChoice == 2) state.SoundOff = 1;
  return program.dispatch(state);
}

// Shows a run-time error for two seconds on a cleared screen, after closing every file.
void ReportError(ProgramState& state, int number) {
  console::Console& con = state.con;
  con.RecordError(number);
  con.files().CloseAll();
  con.ClearScreen();
  con.Locate(1, 1, false);  // an entry field abandoned by the error leaves no cursor behind
  con.Locate(12, 17);
  con.Print("ERROR");
  con.Locate(13, 17);
  con.PrintNumber(number);
  // The two known errors print over the number just shown on row 13: this text covers columns 9 to
  // 30, and the number starts at column 17.
  if (number == console::error::kFileNotFound) {
    con.Locate(13, 9);
    con.Print("Can't find data files!");
  }
  if (number == console::error::kDiskNotReady) {
    con.Locate(13, 12);
    con.Print("Disk not ready!");
  }
  con.Delay(kErrorPauseSeconds);
}

}  // namespace

void DrawTitleHouse(console::Console& con) {
  con.SetViewport(20, 0, 120, 100);
  con.SetWindow(0, 0, 100, 100);
  con.DrawString("c3 bm20,100 r50 u50 bm20,100 u50 bm40,100 u30 r10 d30 bm45,25");
  con.DrawString("g35 bm45,25 f35 bm45,25 bg6 u12 bm45,25 bf6 u12 bm45,12 g8");
  con.DrawString("bm45,12 f8");
  // The fills stop at colour 3, the colour of the outlines, so the outlines must be complete
  // before the first Paint.
  con.Paint(45, 50, 2, 3);
  con.Paint(45, 13, 1, 3);
  con.Paint(45, 80, 1, 3);
}

AfterChoice DispatchInOrder(ProgramState& state, std::span<const MenuRow> rows) {
  for (const MenuRow& row : rows) {
    // MenuChoice is read afresh for each row. If the activity of row 1 sets it to 3, a later row
    // for 3 runs in the same walk, but a row already passed does not; a nonzero next_choice can
    // lead on to a later row in the same way. A row that ends the program returns at once, and its
    // next_choice is not used.
    if (state.MenuChoice != row.choice) continue;
    if (row.activity) row.activity(state);
    if (row.after == AfterChoice::kEndProgram) return AfterChoice::kEndProgram;
    if (row.next_choice != 0) state.MenuChoice = row.next_choice;
  }
  return AfterChoice::kBackToMenu;
}

void RunProgram(ProgramState& state, const ProgramDescription& program) {
  // Checked before anything is drawn and outside the try, so a bad description reaches the caller
  // as an exception instead of showing up as an error screen.
  if (program.main_menu_items.empty() || program.main_menu_items.size() > kMaxMainMenuItems ||
      !program.dispatch) {
    throw std::invalid_argument("a program needs 1 to 11 main menu items and a dispatch");
  }
  console::Console& con = state.con;

  ShowTitleScreen(state, program);
  state.KeyPressed = WaitForKey(state, kAnyClick);
  ShowNoticeScreen(state, program);
  state.KeyPressed = WaitForKey(state, kAnyClick);

  con.SeedFromClock();
  state.SameColours = 'n';
  state.MenuChoice = program.start_menu_choice;
  state.SoundChoice = 1;

  // From here on every run-time error comes back to the main menu.
  for (;;) {
    try {
      // Inside the for loop, so that the 40-column screen the menu is laid out for is set again
      // after an error, whatever mode the activity had left.
      con.SetTextScreen(40);
      // The condition does all the work: each test is one full round of menu and activity.
      while (RunMainMenu(state, program) == AfterChoice::kBackToMenu) {
      }
      return;
    } catch (const console::RuntimeError& error) {
      ReportError(state, error.number());
    }
  }
}

}  // namespace shell
