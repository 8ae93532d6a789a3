// The tutor-script runner: transcript formats, pauses, virtual time and exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/programs.h"
#include "tools/tutor_script/script_runner.h"

namespace {

using namespace tutor_script;

struct Transcript {
  int status = -1;
  std::string out;
};

const ProgramTable kTutors = {{"math-tutor", apps::RunMathTutor},
                              {"arts-tutor", apps::RunArtsTutor}};

Transcript RunTutorScript(const std::string& script, const ProgramTable& programs = kTutors) {
  std::istringstream in(script);
  std::ostringstream out;
  Transcript transcript;
  transcript.status = RunScript(in, out, programs);
  transcript.out = out.str();
  return transcript;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TutorScript, EchoesEveryLineAndPrintsTheScreen) {
  const Transcript t = RunTutorScript("program math-tutor\n# the title\nscreen\n");
  EXPECT_EQ(t.status, kScriptPassed);
  EXPECT_TRUE(Contains(t.out, "> program math-tutor\n> # the title\n> screen\n"));
  EXPECT_TRUE(Contains(t.out, "screen graphics background 1 palette 1\n01|"));
  EXPECT_TRUE(Contains(t.out, "\n11|               PIPPINWOOD  Ver. 2.6b    |\n"));
  EXPECT_TRUE(Contains(t.out, "\n25|                                        |\n"));
}

TEST(TutorScript, ScreenAttrsAndPixelFormats) {
  const Transcript t = RunTutorScript(
      "program arts-tutor\npixels 64 12 66 13\nkey ENTER\nkey ENTER\nscreen\nattrs 16\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
  EXPECT_TRUE(Contains(t.out, "012|030|\n013|313|\n"));  // the belfry's tip
  EXPECT_TRUE(Contains(t.out, "screen text 40 border 4\n"));
  EXPECT_TRUE(Contains(t.out, "02|   ╔═══════════Main Menu═══════════╗    |"));
  // The toggle: OFF on red, ON selected on blue.
  EXPECT_TRUE(Contains(t.out, "16|7/1 7/1 7/1 3/4 "));
  EXPECT_TRUE(Contains(t.out, " 7/4 7/4 7/4 5/4 7/1 7/1 5/4 "));
}

TEST(TutorScript, ExpectFailuresAreReportedAndAllRun) {
  const Transcript t = RunTutorScript(
      "program math-tutor\nexpect 8 21 \"Welcome\"\nexpect 8 21 \"Hello\"\n"
      "expect 23 8 \"Press any\"\n");
  EXPECT_EQ(t.status, kExpectFailed);
  EXPECT_TRUE(
      Contains(t.out, "expect failed: line 3: row 8 col 21: expected \"Hello\" got \"Welco\"\n"));
  EXPECT_FALSE(Contains(t.out, "line 2:"));
  EXPECT_FALSE(Contains(t.out, "line 4:"));
}

TEST(TutorScript, ScriptErrorsNameTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"program math-tutor\nfrobnicate\n", "script error: line 2: "},
      {"screen\n", "script error: line 1: screen before program\n"},
      {"program math-tutor\nkey NOSUCHKEY\n", "script error: line 2: "},
      {"program math-tutor\nwait soon\n", "script error: line 2: "},
      {"program chess\n", "script error: line 1: "},
      {"rnd 1.5\n", "script error: line 1: "},
      {"program math-tutor\nkey ENTER\nkey ENTER\nkey ESC\nkey ENTER\n", "script error: line 5: "},
      {"frobnicate\n", "script error: line 1: unknown command \"frobnicate\"\n"},
      // A click needs a program, a row 1-25 and a column of the screen shown (the title's grid
      // is 40 wide).
      {"click 1 1\n", "script error: line 1: click before program\n"},
      {"program math-tutor\nclick 26 1\n", "script error: line 2: bad number \"26\"\n"},
      {"program math-tutor\nclick 0 1\n", "script error: line 2: bad number \"0\"\n"},
      {"program math-tutor\nclick 1 41\n", "script error: line 2: bad number \"41\"\n"},
      {"program math-tutor\nclick 1\n", "script error: line 2: click takes 2 argument(s)\n"},
      {"program math-tutor\nkey ENTER\nkey ENTER\nkey ESC\nclick 10 8\n",
       "script error: line 5: click after the program ended\n"},
      // Text that is not UTF-8, wherever it stands: a lone lead byte, bytes that never lead, a
      // lead without its continuation, an overlong form, a surrogate, a code past U+10FFFF.
      {"program math-tutor\ntype \xe2\n", "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\ntype \xff\xfe\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\ntype a\xc3z\n", "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\ntype \xc0\xaf\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\ntype \xed\xa0\x80\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\ntype \xf4\x90\x80\x80\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\nkey \x80\n", "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\nafter 1 type \xe2\x82\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      {"program math-tutor\nexpect 1 1 \"\xe9\"\n",
       "script error: line 2: text that is not valid UTF-8\n"},
      // A picture is written to a regular file only, never over a folder or a device.
      {"program math-tutor\npng .\n",
       "script error: line 2: cannot write \".\": not a regular file\n"},
      {"program math-tutor\npng /dev/null\n",
       "script error: line 2: cannot write \"/dev/null\": not a regular file\n"},
  };
  for (const auto& c : cases) {
    const Transcript t = RunTutorScript(c.script);
    EXPECT_EQ(t.status, kScriptError) << c.script;
    EXPECT_TRUE(Contains(t.out, c.message)) << t.out;
  }
}

TEST(TutorScript, ProgramEndedIsPrintedOnceAndTheLastScreenStays) {
  const Transcript t =
      RunTutorScript("program math-tutor\nkey ENTER\nkey ENTER\nkey ESC\nscreen\nevents\ntime\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
  EXPECT_TRUE(Contains(t.out, "> key ESC\nprogram ended\n> screen\nscreen text 40 border 4\n"));
  EXPECT_TRUE(Contains(t.out, "mode graphics\nmode text 80\nmode text 40\n"));
  EXPECT_TRUE(Contains(t.out, "time 0.000\n"));
}

TEST(TutorScript, KeyNamesReachTheProgram) {
  // Down three times from END wraps to the third item; F1 and SCAN pass the title waits.
  const Transcript t = RunTutorScript(
      "program math-tutor\nkey F1\nkey SCAN 72\nkey DOWN DOWN DOWN\nattrs 9\nkey ALTJ\n"
      "attrs 10\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
  EXPECT_TRUE(Contains(t.out, "09|7/1 7/1 7/1 3/4 5/4 5/4 5/4 7/1 7/1"));
  // The hidden key runs nothing in math-tutor: the menu reopens on END.
  EXPECT_TRUE(Contains(t.out, "10|7/1 7/1 7/1 3/4 5/4 5/4 5/4 7/1 7/1"));
}

TEST(TutorScript, AClickReachesTheProgramOnTheCellsOfTheScreenShown) {
  // The notice is 80 columns wide; on the main menu a click on ALGEBRA opens its level menu.
  const Transcript t = RunTutorScript(
      "program math-tutor\nclick 25 40\nclick 25 80\nclick 9 8\nexpect 9 18 \"Level Menu\"\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
}

TEST(TutorScript, AProgramThatNeverPausesEndsTheRunnerWithStatus3) {
  const Transcript t =
      RunTutorScript("program sleeper\nscreen\n", {{"sleeper", [](console::Console& con) {
                                                      for (;;) con.Delay(1000);
                                                    }}});
  EXPECT_EQ(t.status, kNoPause);
  EXPECT_TRUE(Contains(t.out, "> program sleeper\nno pause: ")) << t.out;
  EXPECT_FALSE(Contains(t.out, "> screen")) << "the runner stops at once";
}

console::Key NextKey(console::Console& con) {
  for (;;) {
    if (const console::Key key = con.ReadKey()) return key;
  }
}

// After a first key, a program that names each of its waits on row 1 as it starts it, then
// echoes the keys it reads on row 2.
void NameEachWait(console::Console& con) {
  NextKey(con);
  con.Print("tempo");
  con.Play("T240");  // sets the tempo only: not a wait
  con.Locate(1, 1);
  con.Print("beep ");
  con.Beep();
  con.Locate(1, 1);
  con.Print("tune ");
  con.Play("L4 C D");
  con.Locate(1, 1);
  con.Print("delay");
  con.Delay(2);
  for (int column = 1;; ++column) {
    const console::Key key = NextKey(con);
    con.Locate(2, column);
    con.Print(key.Codes());
  }
}

Transcript RunNamingWaits(const std::string& script) {
  return RunTutorScript("program waits\n" + script, {{"waits", NameEachWait}});
}

TEST(TutorScript, UntilWaitPausesAtTheStartOfEachWaitBeforeTheClockMoves) {
  const Transcript t = RunNamingWaits(
      "after 0 key x\nuntil-wait\ntime\nevents\nexpect 1 1 \"beep \"\n"
      "until-wait\ntime\nevents\nexpect 1 1 \"tune \"\n"
      "until-wait\ntime\nevents\nexpect 1 1 \"delay\"\n"
      "run\ntime\nevents\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
  EXPECT_TRUE(Contains(t.out, "> time\ntime 0.000\n> events\nplay \"T240\" 0.000\nbeep\n"))
      << t.out;
  EXPECT_TRUE(Contains(t.out, "> time\ntime 0.250\n> events\nplay \"L4 C D\" 0.500\n")) << t.out;
  EXPECT_TRUE(Contains(t.out, "> time\ntime 0.750\n> events\ndelay 2.000\n")) << t.out;
  EXPECT_TRUE(t.out.ends_with("> run\n> time\ntime 2.750\n> events\n")) << t.out;
}

TEST(TutorScript, KeysGivenAtAnUntilWaitPauseArriveDuringThatWait) {
  // At the delay: `a` is put in at its start, `b` a second into it; both are read after it. The
  // last until-wait meets a read that waits for a key and pauses there.
  const Transcript t = RunNamingWaits(
      "after 0 key x\nuntil-wait\nuntil-wait\nuntil-wait\n"
      "after 1 key b\nkey a\ntime\nexpect 2 1 \"ab\"\n"
      "until-wait\nexpect 2 1 \"ab\"\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
  EXPECT_TRUE(Contains(t.out, "> key a\n> time\ntime 2.750\n")) << t.out;
}

TEST(TutorScript, ScheduledKeysComeByTheirMomentThenInTheOrderGiven) {
  const Transcript t = RunNamingWaits(
      "after 2 key b\nafter 1 key a\nafter 1 type cd\nafter 0.5 key SPACE\nafter 0 key x\nrun\n"
      "expect 2 1 \" acdb\"\n");
  EXPECT_EQ(t.status, kScriptPassed) << t.out;
}

TEST(TutorScript, EndStopsTheScriptHere) {
  const Transcript t = RunTutorScript("program math-tutor\nend\nfrobnicate\n");
  EXPECT_EQ(t.status, kScriptPassed);
  EXPECT_FALSE(Contains(t.out, "frobnicate"));
}

}  // namespace
