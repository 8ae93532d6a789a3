/*
 * Runs whole programs from the title screen on, with keys and clicks queued on a simulated
 * machine, and checks what is shown where they stop. The first group drives both tutors through a
 * common table: title, notice, main menu, activities and the way back. The second gives RunProgram
 * a small program whose dispatch function the test supplies, mostly to throw errors and follow
 * them to the error screen and back to the menu. The first two inputs pass the title and notice
 * screens, so the menu sees what comes after them. The last test calls the row dispatcher alone.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/console.h"
#include "tests/support/test_machine.h"

namespace {

using console::ConsoleEvent;
using tutor_test::ColoursAre;
using tutor_test::ScreenText;
using tutor_test::StopsAtKeyWait;

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kLeft;
using console::key::kUp;

struct Program {
  const char* name;
  // Runs until the user leaves the main menu; with too few keys queued, StopsAtKeyWait ends it at
  // the next wait and returns true.
  std::function<void(console::Console&)> run;
  std::string title_text;
  std::string notice_text;
  // Item 1 is at index 0 here and END comes last, unlike state.MenuItems, where item 1 is at index
  // 1.
  std::vector<std::string> items;
  // For each activity, from item 1: the keys that leave it.
  std::vector<std::vector<console::Input>> leave_activity;
  // The keys that leave what the hidden menu key opens.
  std::vector<console::Input> leave_hidden_key = {};
};

// leave_activity has one entry fewer than items, since END opens nothing. An empty entry, as for
// MUSIC, means the activity comes back without a key.
const Program kPrograms[] = {
    {"math-tutor",
     apps::RunMathTutor,
     "PIPPINWOOD  Ver. 2.6b",
     "PIPPINWOOD Ver. 2.6b",
     {"ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION", "ALGEBRA", "END"},
     {{kEscape}, {kEscape}, {kEscape}}},
    {"arts-tutor",
     apps::RunArtsTutor,
     "PIPPINWOOD  Ver. 2.6a",
     "PIPPINWOOD Ver. 2.6a",
     {"MUSIC", "ART", "SPELLING", "ENGLISH", "END"},
     {{}, {kEscape}, {kEscape}, {kEscape}},
     {kEscape}},
};

bool IsBlank(const console::TextScreen& screen, int row, int column, int length) {
  // Compares characters only; cells in any colour pass as long as they hold spaces.
  return ScreenText(screen, row, column, length) ==
         std::string(static_cast<std::size_t>(length), ' ');
}

// The row of the main-menu item that is highlighted (7 on 1), or 0.
int HighlightedRow(const console::TextScreen& screen, int item_count) {
  // Three cells are enough to tell, because the shortest item names used here, ART and END, have
  // three letters; a longer probe could run past them into cells of another colour.
  for (int row = 7; row < 7 + item_count; ++row) {
    if (ColoursAre(screen, row, 8, 3, 7, 1)) return row;
  }
  return 0;
}

// Sound ON when "ON" is the word on blue, OFF when "OFF" is.
std::string ToggleShown(const console::TextScreen& screen) {
  // Both words must have the right colours; if they disagree, neither flag is set and the result
  // is "?", which no test expects.
  const bool off = ColoursAre(screen, 16, 22, 3, 7, 1) && ColoursAre(screen, 16, 26, 2, 7, 4);
  const bool on = ColoursAre(screen, 16, 22, 3, 7, 4) && ColoursAre(screen, 16, 26, 2, 7, 1);
  return off ? "OFF" : on ? "ON" : "?";
}

class ProgramsTest : public ::testing::Test {
 protected:
  const console::Display& display() const { return con.display(); }
  const console::TextScreen& screen() const { return con.display().text; }

  tutor_test::TestMachine machine;
  console::Console& con = machine.con;
};

TEST_F(ProgramsTest, TitleScreen) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    tutor_test::TestMachine run_machine;
    console::Console& run_con = run_machine.con;
    // With nothing typed, the program stops at its first wait, which is the title screen.
    ASSERT_TRUE(StopsAtKeyWait([&] { program.run(run_con); }));
    const console::Display& shown = run_con.display();
    ASSERT_EQ(shown.mode, console::ScreenMode::kGraphics);
    EXPECT_EQ(shown.graphics.background(), 1);
    EXPECT_EQ(shown.graphics.palette(), 1);

    const console::TextScreen& grid = shown.graphics.text_grid();
    EXPECT_EQ(ScreenText(grid, 8, 21, 10), "Welcome to");
    EXPECT_TRUE(IsBlank(grid, 8, 1, 20));
    EXPECT_EQ(ScreenText(grid, 11, 16, 21), program.title_text);
    EXPECT_TRUE(IsBlank(grid, 11, 1, 15));
    for (int row : {14, 15}) {
      EXPECT_TRUE(IsBlank(grid, row, 1, 18)) << "credit line " << row;
      EXPECT_FALSE(IsBlank(grid, row, 19, 1)) << "credit line " << row << " starts at column 19";
    }
    EXPECT_EQ(ScreenText(grid, 23, 8, 25), "Press any key to continue");
    EXPECT_TRUE(IsBlank(grid, 23, 1, 7));

    EXPECT_TRUE(run_machine.EventsOfKind(ConsoleEvent::Kind::kDelay).empty());
  }
}

TEST_F(ProgramsTest, NoticeScreenAfterACursorKey) {
  // The one key is used up by the title, so the run stops on the notice.
  machine.Type({kUp});
  ASSERT_TRUE(StopsAtKeyWait([&] { apps::RunMathTutor(con); }));
  ASSERT_EQ(display().mode, console::ScreenMode::kText);
  ASSERT_EQ(screen().columns(), 80);
  EXPECT_EQ(display().border, 4);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_TRUE(ColoursAre(screen(), row, 1, 80, 7, 1)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(screen(), 6, 30, 20), "PIPPINWOOD Ver. 2.6b");
  EXPECT_TRUE(IsBlank(screen(), 6, 1, 29));
  EXPECT_TRUE(IsBlank(screen(), 7, 1, 26));
  EXPECT_FALSE(IsBlank(screen(), 7, 27, 1));
  // The four notice lines are 73 characters from column 4: columns 4-76.
  for (int row = 11; row <= 14; ++row) {
    EXPECT_TRUE(IsBlank(screen(), row, 1, 3)) << "row " << row;
    EXPECT_FALSE(IsBlank(screen(), row, 4, 1)) << "row " << row;
    EXPECT_FALSE(IsBlank(screen(), row, 76, 1)) << "row " << row << " is 73 characters";
    EXPECT_TRUE(IsBlank(screen(), row, 77, 4)) << "row " << row << " is 73 characters";
  }
  EXPECT_TRUE(IsBlank(screen(), 15, 1, 3));
  EXPECT_FALSE(IsBlank(screen(), 15, 4, 1));
  for (int row = 17; row <= 19; ++row) {
    EXPECT_TRUE(IsBlank(screen(), row, 1, 32)) << "row " << row;
    EXPECT_FALSE(IsBlank(screen(), row, 33, 1)) << "row " << row;
  }
  // These rows lie around and between the blocks of text, so text moved by a row is caught here.
  for (int row : {1, 5, 8, 10, 16, 20}) {
    EXPECT_TRUE(IsBlank(screen(), row, 1, 80)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(screen(), 23, 28, 25), "Press any key to continue");
  EXPECT_TRUE(IsBlank(screen(), 23, 1, 27));
}

TEST_F(ProgramsTest, ArtsNoticeText) {
  machine.Type({'a'});
  ASSERT_TRUE(StopsAtKeyWait([&] { apps::RunArtsTutor(con); }));
  EXPECT_EQ(ScreenText(screen(), 6, 30, 20), "PIPPINWOOD Ver. 2.6a");
}

TEST_F(ProgramsTest, FirstMainMenuOpensOnEndWithSoundOn) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    tutor_test::TestMachine run_machine;
    console::Console& run_con = run_machine.con;
    // One key for the title and one for the notice; a function key counts as any key just as a
    // letter does.
    run_machine.Type({console::key::Function(1), 'x'});
    ASSERT_TRUE(StopsAtKeyWait([&] { program.run(run_con); }));
    const console::TextScreen& text = run_con.display().text;
    ASSERT_EQ(run_con.display().mode, console::ScreenMode::kText);
    ASSERT_EQ(text.columns(), 40);
    EXPECT_EQ(ScreenText(text, 2, 16, 9), "Main Menu");
    const int count = static_cast<int>(program.items.size());
    for (int i = 0; i < count; ++i) {
      const std::string& item = program.items[static_cast<std::size_t>(i)];
      EXPECT_EQ(ScreenText(text, 7 + i, 8, static_cast<int>(item.size())), item);
    }
    EXPECT_EQ(HighlightedRow(text, count), 7 + count - 1) << "END is highlighted";
    EXPECT_EQ(ToggleShown(text), "ON");
    EXPECT_TRUE(ColoursAre(text, 1, 1, 40, 7, 1)) << "cleared in 7 on 1";
  }
}

TEST_F(ProgramsTest, AClickAnywhereOnTheTitleAndNoticeScreensIsAKey) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    tutor_test::TestMachine run_machine;
    // The title's grid is 40 columns wide, the notice's 80.
    run_machine.Click(1, 1).Click(25, 80);
    ASSERT_TRUE(StopsAtKeyWait([&] { program.run(run_machine.con); }));
    // One pause on each screen: title, notice and then the main menu, which waits with nothing
    // left to read.
    ASSERT_EQ(run_machine.pauses().size(), 3u);
    EXPECT_EQ(run_machine.AtPause(0).mode, console::ScreenMode::kGraphics);
    EXPECT_EQ(run_machine.AtPause(1).text.columns(), 80);
    EXPECT_EQ(ScreenText(run_machine.display().text, 2, 16, 9), "Main Menu");
  }
}

TEST_F(ProgramsTest, EscOrEndOnTheMainMenuEndsTheProgram) {
  for (const Program& program : kPrograms) {
    for (const console::Key key : {kEscape, kEnter}) {
      SCOPED_TRACE(std::string(program.name) + (key == kEscape ? " ESC" : " Enter on END"));
      tutor_test::TestMachine run_machine;
      console::Console& run_con = run_machine.con;
      // Up and down cancel out, so the last key finds the highlight on END again: Enter picks it,
      // and ESC gives the same choice.
      run_machine.Type({'a', 'b', kUp, kDown, key});
      EXPECT_FALSE(StopsAtKeyWait([&] { program.run(run_con); }));
      EXPECT_EQ(run_machine.typed_keys_left(), 0u);
    }
  }
}

TEST_F(ProgramsTest, HiddenKeyComesBackToEnd) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    tutor_test::TestMachine run_machine;
    console::Console& run_con = run_machine.con;
    // Up first moves the highlight off END, so finding it on END afterwards shows that the menu
    // was opened there anew.
    run_machine.Type({'a', 'b', kUp, console::key::kHiddenMenu});
    run_machine.Type(program.leave_hidden_key);
    ASSERT_TRUE(StopsAtKeyWait([&] { program.run(run_con); }));
    const int count = static_cast<int>(program.items.size());
    EXPECT_EQ(HighlightedRow(run_con.display().text, count), 7 + count - 1);
  }
}

TEST_F(ProgramsTest, ActivitiesComeBackToTheSameItemAndSound) {
  for (const Program& program : kPrograms) {
    const int count = static_cast<int>(program.items.size());
    for (int item = 1; item < count; ++item) {
      SCOPED_TRACE(std::string(program.name) + " item " + std::to_string(item));
      tutor_test::TestMachine run_machine;
      console::Console& run_con = run_machine.con;
      run_machine.Type({'a', 'b', kLeft, kDown});  // sound OFF, down wraps to item 1
      // From END the first down wraps to item 1, and item - 1 more reach the item: for item 3 the
      // highlight goes 1, 2, 3.
      for (int i = 1; i < item; ++i) run_machine.Type({kDown});
      run_machine.Type({kEnter});
      run_machine.Type(program.leave_activity[static_cast<std::size_t>(item - 1)]);
      ASSERT_TRUE(StopsAtKeyWait([&] { program.run(run_con); }));
      EXPECT_EQ(HighlightedRow(run_con.display().text, count), 7 + item - 1);
      EXPECT_EQ(ToggleShown(run_con.display().text), "OFF");
    }
  }
}

// A program of three items whose dispatch is given by the test.
class RunProgramTest : public ::testing::Test {
 protected:
  static constexpr int kItemCount = 3;

  // Leaves its outcome in stopped: true when the program was waiting for a key, false when it had
  // ended. Locals that the dispatch captures by reference need to outlive this call.
  void Run(const std::vector<console::Input>& keys, shell::Dispatch dispatch) {
    machine.Type(keys);
    program.dispatch = std::move(dispatch);
    stopped = StopsAtKeyWait([&] { shell::RunProgram(state, program); });
  }

  const console::TextScreen& screen() const { return con.display().text; }

  tutor_test::TestMachine machine;
  console::Console& con = machine.con;
  shell::ProgramState& state = machine.state;
  // The items are given without the blank first entry that state.MenuItems has; start_menu_choice
  // counts from 1, so 3 is END.
  shell::ProgramDescription program{
      .title_text = "TEST  Ver. 1",
      .notice_text = "TEST Ver. 1",
      .main_menu_items = {"FIRST", "SECOND", "END"},
      .start_menu_choice = 3,
      .dispatch = {},
  };
  bool stopped = false;
};

// Keys that pass the title and notice screens, turn sound OFF and choose FIRST.
const std::vector<console::Input> kChooseFirstWithSoundOff = {'a', 'b', kLeft, kUp, kUp, kEnter};

shell::AfterChoice EndOnItem3(shell::ProgramState& state) {
  // The menu reports ESC as its last item, so this ends the program for ESC as well as for Enter
  // on END.
  return state.MenuChoice == 3 ? shell::AfterChoice::kEndProgram : shell::AfterChoice::kBackToMenu;
}

TEST_F(RunProgramTest, SoundOffIsSetBeforeTheActivityRuns) {
  std::vector<int> sound_off_seen;
  // The first Enter runs FIRST with sound OFF and records 1; right turns sound ON, so the next
  // records 0. ESC becomes choice 3, which also goes through the dispatch and records the second
  // 0.
  Run({'a', 'b', kLeft, kUp, kUp, kEnter, console::key::kRight, kEnter, kEscape},
      [&](shell::ProgramState& s) {
        sound_off_seen.push_back(s.SoundOff);
        return EndOnItem3(s);
      });
  EXPECT_FALSE(stopped);
  EXPECT_EQ(sound_off_seen, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(state.MenuItems[1], "FIRST");
  EXPECT_EQ(state.MenuItems[3], "END");
}

TEST_F(RunProgramTest, ErrorScreen) {
  // Numbers 53 and 71 have a message of their own; the others show the bare number with a blank on
  // each side. message_column is where that text, blank included, begins.
  const struct {
    int number;
    int message_column;
    std::string message;
  } cases[] = {
      {53, 9, "Can't find data files!"},
      {71, 12, "Disk not ready!"},
      {62, 17, " 62 "},
      {5, 17, " 5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    tutor_test::TestMachine run_machine;
    console::Console& run_con = run_machine.con;
    shell::ProgramState& run_state = run_machine.state;
    run_machine.Type(kChooseFirstWithSoundOff);
    program.dispatch = [&](shell::ProgramState& s) -> shell::AfterChoice {
      if (s.MenuChoice == 1) throw console::RuntimeError(c.number);
      return EndOnItem3(s);
    };
    ASSERT_TRUE(StopsAtKeyWait([&] { shell::RunProgram(run_state, program); }));

    // The error is shown for 2 seconds on a cleared screen.
    const auto delays = run_machine.EventsOfKind(ConsoleEvent::Kind::kDelay);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_EQ(delays[0].seconds, 2);
    const auto errors = run_machine.EventsOfKind(ConsoleEvent::Kind::kError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, c.number);
    ASSERT_EQ(run_machine.waits().size(), 1u);
    // The wait keeps the display as it was during the pause; the live screen already shows the
    // menu by now.
    const auto& wait = run_machine.waits()[0];
    EXPECT_EQ(wait.length_s, 2);
    const console::TextScreen& shown = wait.display.text;
    ASSERT_EQ(shown.columns(), 40);
    EXPECT_EQ(ScreenText(shown, 12, 17, 5), "ERROR");
    const int length = static_cast<int>(c.message.size());
    EXPECT_EQ(ScreenText(shown, 13, c.message_column, length), c.message);
    EXPECT_TRUE(IsBlank(shown, 13, 1, c.message_column - 1));
    // The rest of the row: for error 53 the text fills columns 9-30, and 41 - 9 - 22 = 10 cells
    // are left, 31-40.
    EXPECT_TRUE(IsBlank(shown, 13, c.message_column + length, 41 - c.message_column - length));
    for (int row = 1; row <= 25; ++row) {
      if (row == 12 || row == 13) continue;
      EXPECT_TRUE(IsBlank(shown, row, 1, 40)) << "row " << row;
    }

    // Then the main menu again, with the same item and sound setting.
    EXPECT_GE(run_machine.now_s(), 2);
    const console::TextScreen& menu = run_con.display().text;
    EXPECT_EQ(ScreenText(menu, 2, 16, 9), "Main Menu");
    EXPECT_EQ(HighlightedRow(menu, kItemCount), 7);
    EXPECT_EQ(ToggleShown(menu), "OFF");
    EXPECT_EQ(run_state.MenuChoice, 1);
    EXPECT_EQ(run_state.SoundChoice, 2);
    EXPECT_EQ(run_state.SoundOff, 1);
  }
}

TEST_F(RunProgramTest, ErrorOnTheGraphicsScreenIsShownThereAndTheMenuComesBackIn40Columns) {
  Run(kChooseFirstWithSoundOff, [](shell::ProgramState& s) -> shell::AfterChoice {
    if (s.MenuChoice == 1) {
      s.con.SetGraphicsScreen();
      // Text where ERROR is going to be, so the check below also shows that the old characters are
      // gone.
      s.con.Locate(12, 17);
      s.con.Print("junk");
      throw console::RuntimeError(53);
    }
    return EndOnItem3(s);
  });
  ASSERT_TRUE(stopped);
  ASSERT_EQ(machine.waits().size(), 1u);
  const console::Display& shown = machine.waits()[0].display;
  ASSERT_EQ(shown.mode, console::ScreenMode::kGraphics);
  EXPECT_EQ(ScreenText(shown.graphics.text_grid(), 12, 17, 5), "ERROR");
  EXPECT_EQ(ScreenText(shown.graphics.text_grid(), 13, 9, 22), "Can't find data files!");
  // The error text appears in the mode the activity left; the switch back to 40-column text comes
  // afterwards, on the way to the menu.
  ASSERT_EQ(con.display().mode, console::ScreenMode::kText);
  EXPECT_EQ(screen().columns(), 40);
  EXPECT_EQ(HighlightedRow(screen(), kItemCount), 7);
}

TEST_F(RunProgramTest, ErrorOnThe80ColumnScreenBringsThe40ColumnMenuBack) {
  Run(kChooseFirstWithSoundOff, [](shell::ProgramState& s) -> shell::AfterChoice {
    if (s.MenuChoice == 1) {
      s.con.SetTextScreen(80);
      throw console::RuntimeError(71);
    }
    return EndOnItem3(s);
  });
  ASSERT_TRUE(stopped);
  ASSERT_EQ(machine.waits().size(), 1u);
  EXPECT_EQ(machine.waits()[0].display.text.columns(), 80);
  EXPECT_EQ(ScreenText(machine.waits()[0].display.text, 13, 12, 15), "Disk not ready!");
  EXPECT_EQ(screen().columns(), 40);
  EXPECT_EQ(ScreenText(screen(), 2, 16, 9), "Main Menu");
}

TEST_F(RunProgramTest, AKeyPressedDuringTheErrorPauseActsOnTheMainMenu) {
  // Set before the run, since the keys arrive while the error is on show. The menu opens on FIRST,
  // row 7, and the stored down moves it to row 8.
  machine.KeysDuringWait({kDown});
  Run(kChooseFirstWithSoundOff, [](shell::ProgramState& s) -> shell::AfterChoice {
    if (s.MenuChoice == 1) throw console::RuntimeError(53);
    return EndOnItem3(s);
  });
  ASSERT_TRUE(stopped);
  EXPECT_EQ(HighlightedRow(screen(), kItemCount), 8);
}

TEST_F(RunProgramTest, AChoiceBeyondTheMainMenuAfterAnErrorOpensOnEnd) {
  Run(kChooseFirstWithSoundOff, [](shell::ProgramState& s) -> shell::AfterChoice {
    if (s.MenuChoice == 1) {
      s.MenuChoice = 9;  // an activity's own menu was on item 9
      throw console::RuntimeError(53);
    }
    return EndOnItem3(s);
  });
  ASSERT_TRUE(stopped);
  // Row 9 is item 3 (7 + 3 - 1), the start choice; the 9 left in MenuChoice has nothing to do with
  // it.
  EXPECT_EQ(HighlightedRow(screen(), kItemCount), 9);
  EXPECT_EQ(state.MenuChoice, 3);
}

TEST_F(RunProgramTest, TheSameErrorIsHandledEveryTime) {
  // After each error the menu is back on FIRST, so the three Enters in a row run it three times.
  Run({'a', 'b', kUp, kUp, kEnter, kEnter, kEnter},
      [](shell::ProgramState& s) -> shell::AfterChoice {
        if (s.MenuChoice == 1) throw console::RuntimeError(53);
        return EndOnItem3(s);
      });
  ASSERT_TRUE(stopped);
  EXPECT_EQ(machine.EventsOfKind(ConsoleEvent::Kind::kDelay).size(), 3u);
  EXPECT_EQ(HighlightedRow(screen(), kItemCount), 7);
}

TEST(RunProgramFilesTest, AnErrorClosesEveryOpenFile) {
  tutor_test::TestMachine machine;
  tutor_test::MemoryFileSystem& file_system = machine.files;
  std::vector<int> numbers_after_error;
  shell::ProgramDescription program{
      .title_text = "T",
      .notice_text = "T",
      .main_menu_items = {"FILES", "END"},
      .start_menu_choice = 2,
      .dispatch = [&](shell::ProgramState& s) -> shell::AfterChoice {
        if (s.MenuChoice == 2) return shell::AfterChoice::kEndProgram;
        // The first pass opens two files and fails with both open. The second Enter comes here
        // again, opens one file and closes it properly, which makes three opens, two discards and
        // one close in all.
        if (file_system.open_calls == 0) {
          s.con.files().OpenOutput("words.dat");
          s.con.files().OpenRandom("spell_1.dat", 4);
          throw console::RuntimeError(console::error::kDiskFull);
        }
        numbers_after_error.push_back(s.con.files().OpenOutput("words.dat"));
        s.con.files().Close(numbers_after_error.back());
        return shell::AfterChoice::kBackToMenu;
      },
  };
  machine.Type({'a', 'b', kUp, kEnter, kEnter, kEscape});
  EXPECT_FALSE(StopsAtKeyWait([&] { shell::RunProgram(machine.state, program); }));
  EXPECT_EQ(file_system.open_calls, 3);
  EXPECT_EQ(file_system.discards, 2) << "both files open at the error";
  EXPECT_EQ(file_system.closes, 1) << "an unfinished file is not kept";
  EXPECT_EQ(numbers_after_error, std::vector<int>{1}) << "every file number is free again";
}

TEST_F(RunProgramTest, ProgramExitPassesThroughTheErrorHandler) {
  machine.Type({'a', 'b', kUp, kUp, kEnter});
  program.dispatch = [](shell::ProgramState&) -> shell::AfterChoice {
    throw console::ProgramExit();
  };
  // Called without Run, so that the exception reaches EXPECT_THROW; the handling of RuntimeError
  // must let this one go by.
  EXPECT_THROW(shell::RunProgram(state, program), console::ProgramExit);
  EXPECT_EQ(machine.typed_keys_left(), 0u);
  EXPECT_TRUE(machine.EventsOfKind(ConsoleEvent::Kind::kDelay).empty());
}

TEST(DispatchInOrder, EachRowTestsTheChoiceTheRowsBeforeItLeft) {
  tutor_test::TestMachine machine;
  shell::ProgramState& state = machine.state;
  std::vector<int> ran;
  // Makes an activity that records its item and, unless leaves_choice is 0, changes MenuChoice.
  // The inner function is called after activity has returned, so it copies both numbers; only ran
  // is held by reference.
  const auto activity = [&ran](int item, int leaves_choice) {
    return [&ran, item, leaves_choice](shell::ProgramState& s) {
      ran.push_back(item);
      if (leaves_choice != 0) s.MenuChoice = leaves_choice;
    };
  };
  const std::vector<shell::MenuRow> rows = {
      {.choice = 1, .activity = activity(1, 0)},
      {.choice = 2, .activity = activity(2, 3)},  // leaves the choice on item 3
      {.choice = 3, .activity = activity(3, 0)},
      {.choice = 4, .after = shell::AfterChoice::kEndProgram},
      {.choice = 5, .activity = activity(5, 1), .next_choice = 4},
      {.choice = 4, .activity = activity(4, 0)},
  };
  // Choice 5 shows the most: its row runs activity 5, which leaves 1, but next_choice then makes
  // it 4. The earlier row for 4, which would end the program, is already passed, so the last row
  // runs activity 4 and the result is back to menu. Choice 4 from the start ends at that earlier
  // row and runs nothing. Choice 6 fits no row and keeps its value.
  const struct {
    int choice;
    std::vector<int> ran;
    shell::AfterChoice after;
    int choice_after;
  } cases[] = {
      {1, {1}, shell::AfterChoice::kBackToMenu, 1},
      {2, {2, 3}, shell::AfterChoice::kBackToMenu, 3},
      {3, {3}, shell::AfterChoice::kBackToMenu, 3},
      {4, {}, shell::AfterChoice::kEndProgram, 4},
      {5, {5, 4}, shell::AfterChoice::kBackToMenu, 4},  // an earlier row is not tested again
      {6, {}, shell::AfterChoice::kBackToMenu, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.choice));
    // ran is shared by all cases through the rows, so it has to start empty for each.
    ran.clear();
    state.MenuChoice = c.choice;
    EXPECT_EQ(shell::DispatchInOrder(state, rows), c.after);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(state.MenuChoice, c.choice_after);
  }
}

}  // namespace
