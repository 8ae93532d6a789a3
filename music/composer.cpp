/*
 * Turns key presses into a tune in the music macro language and draws its notes on a grand staff.
 * ComposeTune reads the keys in a loop; an octave key only fills PendingOctave, and EnterNote
 * later joins that command to the entry, stores both in Tune and plays them. StaffX moves on one
 * position with every entry, and heads are drawn by exclusive-or, so TakeBackLastEntry can erase
 * one by drawing it again. DrawStaffScreen has to run before the first note, as it captures the
 * NoteHead image.
 */
#include "music/composer.h"

#include <algorithm>
#include <array>

#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "music/music.h"
#include "shell/screen_parts.h"

namespace music {

namespace {

using LineShape = console::GraphicsScreen::LineShape;

// The staff area: viewport and world window in one, y growing upwards.
constexpr int kStaffLeft = 1;
constexpr int kStaffBottom = 1;
constexpr int kStaffRight = 319;
constexpr int kStaffTop = 100;

constexpr int kFrameColour = 2;
constexpr int kStaffColour = 3;
constexpr int kLineStartX = 10;
constexpr int kLineEndX = 309;
// Five bass lines from 14 to 38 and five treble lines from 60 to 84, six units apart. The four
// constants below repeat the outer lines, and the octave heights further down are fitted to them:
// "e" of octave 3 is 54 + 2 * 3 = 60, the bottom treble line.
constexpr std::array<int, 10> kStaffLineYs = {14, 20, 26, 32, 38, 60, 66, 72, 78, 84};
constexpr int kBassBottomY = 14;
constexpr int kBassTopY = 38;
constexpr int kTrebleBottomY = 60;
constexpr int kTrebleTopY = 84;

constexpr std::array<const char*, 7> kTrebleClef = {
    "r2d1 l2 r1d1 r1d1 r2d1 r5u1 r2u1",
    "r1u9 l1u5 l1u4 l1u3 l1u5 l1u6",
    "r1u1 r1u1 r1d1 r1u1 d1r1 d6l1 d2l1",
    "d1l1 d3l2 d1l2 d2l2 d2l1 d2l1 d1l1",
    "r2d1 l2d1 r2d1 l2r1 d1r1 d1l1 r1d1 r1d2",
    "r2d1 r10u1 r1u1 r1u1 r1u4 l1u3 l2u1",
    "l6d1 l1d5 r2d1 r1",
};
constexpr std::array<const char*, 4> kBassClef = {
    "d2l1 u2l1 d2 u1l1 u1l1 d1l1 d1l1 d3r1 d1r6",
    "u1r1 u1r1 u6l1 u1l1 u1l8 d1l1 d1l1 d1l1 d1r1",
    "l1d1 l1d1 r1d1 l1d1 r1d1 l1d1 r1d1 r1d1 l1d1 ",
    "r2d1 l1 r2 d1l1 r5d1 l4 r8u1 r2u1 r1",
};
struct WorldPoint {
  int x = 0;
  int y = 0;
};
constexpr WorldPoint kTrebleClefStart = {12, 59};
constexpr WorldPoint kBassClefStart = {22, 33};
constexpr std::array<WorldPoint, 4> kBassClefDots = {{{28, 35}, {29, 35}, {28, 29}, {29, 29}}};

// The note-head template, drawn in the bottom-left corner and captured from there.
constexpr WorldPoint kHeadCentre = {7, 6};
constexpr int kHeadRadius = 4;
constexpr int kHeadOutline = 1;
constexpr int kHeadFill = 2;
// The captured rectangle, x 3 to 13 and y 2 to 13, lies clear of the frame on 1 and the lowest
// staff line on 14; a piece of either would become part of every note head.
constexpr WorldPoint kHeadTopLeft = {3, 13};
constexpr WorldPoint kHeadBottomRight = {13, 2};
// A head put at (StaffX + 4, NoteY + 7) has its centre at (StaffX + 8, NoteY).
constexpr int kHeadOffsetX = kHeadCentre.x - kHeadTopLeft.x;
constexpr int kHeadOffsetY = kHeadTopLeft.y - kHeadCentre.y;

// Positions run 30, 40 and so on to 300, which makes 28 to a page; the next one, 310, is past
// kLastPositionX.
constexpr int kFirstPositionX = 30;
constexpr int kLastPositionX = 309;  // an entry beyond it turns the page
constexpr int kPositionWidth = 10;

constexpr int kStartOctave = 3;
constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
// Height of "c" in the drawn octaves 1 to 4; each step up the scale is half a line spacing.
constexpr std::array<int, 4> kOctaveBaseHeights = {2, 23, 54, 75};
constexpr int kFirstDrawnOctave = 1;
constexpr int kLastDrawnOctave = 4;
constexpr int kHeightPerStep = 3;

constexpr int kStatusRow = 14;
constexpr int kStatusColumn = 13;
constexpr int kFullNoticeRow = 23;
constexpr int kFullNoticeColumn = 7;
constexpr std::string_view kFullNotice = "Your tune is full";
constexpr double kSoundOffNotice_s = 2;

constexpr std::string_view kRest = "n0";
// The index of a letter is its step above "c", so the order matters: "a" is 5 and "b" is 6, both
// above "g".
constexpr std::string_view kLetters = "cdefgab";  // by staff step

std::string OctaveCommand(int octave) { return "o" + std::to_string(octave); }

bool IsNoteLetter(std::string_view entry) {
  return entry.size() == 1 && kLetters.find(entry[0]) != std::string_view::npos;
}

// Puts the note head by exclusive-or with its centre at (staff_x + 8, note_y): drawn once, removed
// the second time.
void ToggleNoteHead(Composer& composer, int staff_x, int note_y) {
  composer.state.con.PutImage(staff_x + kHeadOffsetX, note_y + kHeadOffsetY, composer.NoteHead);
}

// Row 14 between entries: "Octave", the octave in number format and blanks over the rest.
void ShowOctaveLine(Composer& composer) {
  console::Console& con = composer.state.con;
  shell::PrintAt(composer.state, kStatusRow, kStatusColumn, "Octave");
  con.PrintNumber(composer.Octave);
  con.Print("          ");
}

void SoundOffNotice(shell::ProgramState& state) {
  console::Console& con = state.con;
  con.ClearScreen();
  shell::PrintAt(state, 12, 6, "This option is not available");
  shell::PrintAt(state, 13, 11, "when sound is off");
  con.Delay(kSoundOffNotice_s);
}

// The entry is refused: the notice under the keys, shown from the start of the beep.
void ShowFullNotice(Composer& composer) {
  shell::PrintAt(composer.state, kFullNoticeRow, kFullNoticeColumn, kFullNotice);
  composer.state.con.Beep();
}

void ClearFullNotice(Composer& composer) {
  shell::PrintAt(composer.state, kFullNoticeRow, kFullNoticeColumn,
                 std::string(kFullNotice.size(), ' '));
}

// "x": the last entry leaves the tune and its position; its head, if it was drawn, is erased.
void TakeBackLastEntry(Composer& composer) {
  composer.Tune = composer.PreviousTune;
  // The octave goes back to 3 whatever the tune used before. The command is queued because the
  // sound generator still stands at the octave of the removed entry, and without it the next note
  // could sound in another octave than the one shown.
  composer.Octave = kStartOctave;
  SetOctaveCommand(composer);
  // StaffX already points at the next free position, so it steps back before the head is toggled.
  composer.StaffX -= kPositionWidth;
  // A rest, or a note in octave 0, 5 or 6, put no head on the staff; toggling for it would draw
  // one instead of erasing it.
  if (composer.EntryOctave >= kFirstDrawnOctave && composer.EntryOctave <= kLastDrawnOctave &&
      composer.LastEntry != kRest) {
    ToggleNoteHead(composer, composer.StaffX, composer.NoteY);
  }
  // PreviousTune reaches back one entry only, so a second "x" does nothing until another entry is
  // made.
  composer.CanRemove = false;
  ClearFullNotice(composer);
}

}  // namespace

std::optional<int> NoteHeight(int octave, char letter) {
  const std::size_t step = kLetters.find(letter);
  if (step == std::string_view::npos || octave < kFirstDrawnOctave || octave > kLastDrawnOctave) {
    return std::nullopt;
  }
  // "a" of octave 2 gives 3 * 5 + 23 = 38, the top bass line. Between "b" of octave 2 at 41 and
  // "c" of octave 3 at 54 the height jumps across the gap between the staves.
  return kHeightPerStep * static_cast<int>(step) + kOctaveBaseHeights[octave - kFirstDrawnOctave];
}

int TuneEntries(std::string_view tune) {
  return static_cast<int>(std::count_if(tune.begin(), tune.end(), [](char c) {
    // An entry holds exactly one such character, its letter or the "n" of "n0". The "o" and the
    // digits match nothing, so "o4cn0" counts as 2.
    return c == kRest[0] || kLetters.find(c) != std::string_view::npos;
  }));
}

void ResetTune(Composer& composer) {
  // A tune entered at the starting octave carries no octave command, so the generator itself has
  // to be set to it.
  composer.state.con.Play(OctaveCommand(kStartOctave));
  composer.Octave = kStartOctave;
  composer.EntryOctave = kStartOctave;
  composer.Tune.clear();
  composer.StaffX = kFirstPositionX;
  composer.PendingOctave.clear();
  // PreviousTune and LastEntry keep their old contents; this flag keeps them from being used until
  // EnterNote has set them again.
  composer.CanRemove = false;
}

void DrawStaffScreen(Composer& composer) {
  console::Console& con = composer.state.con;
  con.SetGraphicsScreen();
  con.ClearScreen();
  con.SetGraphicsColour(1, 1);
  con.SetViewport(kStaffLeft, kStaffBottom, kStaffRight, kStaffTop);
  con.SetWindow(kStaffLeft, kStaffBottom, kStaffRight, kStaffTop, true);
  con.Line(kStaffLeft, kStaffBottom, kStaffRight, kStaffTop, kFrameColour, LineShape::kBox);

  for (int y : kStaffLineYs) con.Line(kLineStartX, y, kLineEndX, y, kStaffColour);
  con.Line(kLineStartX, kBassBottomY, kLineStartX, kTrebleTopY, kStaffColour);
  con.Line(kLineEndX, kBassBottomY, kLineEndX, kBassTopY, kStaffColour);
  con.Line(kLineEndX, kTrebleBottomY, kLineEndX, kTrebleTopY, kStaffColour);

  con.MoveTo(kTrebleClefStart.x, kTrebleClefStart.y);
  // The colour stays in force for the bass clef too. Each string goes on from the point where the
  // one before ended, so the order of the rows matters.
  con.DrawString("c3");
  for (const char* strokes : kTrebleClef) con.DrawString(strokes);
  con.MoveTo(kBassClefStart.x, kBassClefStart.y);
  for (const char* strokes : kBassClef) con.DrawString(strokes);
  for (const WorldPoint& dot : kBassClefDots) con.PSet(dot.x, dot.y, kStaffColour);

  con.Circle(kHeadCentre.x, kHeadCentre.y, kHeadRadius, kHeadOutline);
  // The fill spreads until it meets kHeadOutline, so the circle has to be drawn first.
  con.Paint(kHeadCentre.x, kHeadCentre.y, kHeadFill, kHeadOutline);
  composer.NoteHead =
      con.GetImage(kHeadTopLeft.x, kHeadTopLeft.y, kHeadBottomRight.x, kHeadBottomRight.y);
  // Putting the image over the head it was taken from clears the corner again.
  con.PutImage(kHeadTopLeft.x, kHeadTopLeft.y, composer.NoteHead);

  shell::PrintAt(composer.state, 15, 1, "Press keys a, b, c, d, e, f or g");
  shell::PrintAt(composer.state, 16, 1, "Press - to skip a note");
  shell::PutCode(composer.state, 17, 7, 24);
  shell::PrintAt(composer.state, 17, 9, "to go to next upper octave");
  shell::PutCode(composer.state, 18, 7, 25);
  shell::PrintAt(composer.state, 18, 9, "to go to next lower octave");
  shell::PrintAt(composer.state, 19, 7, "x to remove last note");
  shell::PrintAt(composer.state, 20, 7, "p to play your tune");
  shell::PrintAt(composer.state, 21, 7, "n to start new tune");
  shell::PrintAt(composer.state, 22, 7, "ESC to quit");
}

void SetOctaveCommand(Composer& composer) {
  composer.PendingOctave = OctaveCommand(composer.Octave);
}

void EnterNote(Composer& composer, std::string_view entry) {
  // Checked before anything is shown or stored, so a refused entry leaves the composer unchanged.
  if (entry != kRest && !IsNoteLetter(entry)) {
    throw console::RuntimeError(console::error::kIllegalFunctionCall);
  }
  console::Console& con = composer.state.con;
  if (entry == kRest) {
    shell::PrintAt(composer.state, kStatusRow, kStatusColumn, "      Pause           ");
  } else {
    shell::PrintAt(composer.state, kStatusRow, kStatusColumn, "Octave");
    con.PrintNumber(composer.Octave);
    con.Print("Note ");
    con.Print(entry);
    con.Print("  ");
    // Only a note turns the page. Rests beyond the edge draw nothing and just move StaffX on, so
    // it may be well past 310 here.
    if (composer.StaffX > kLastPositionX) {
      DrawStaffScreen(composer);
      composer.StaffX = kFirstPositionX;
    }
    if (const std::optional<int> note_y = NoteHeight(composer.Octave, entry[0])) {
      composer.NoteY = *note_y;
      ToggleNoteHead(composer, composer.StaffX, composer.NoteY);
    }
  }
  composer.LastEntry = entry;
  const std::string stored = composer.PendingOctave + std::string(entry);
  // Saved before the append, so taking the entry back also drops the octave command stored with
  // it.
  composer.PreviousTune = composer.Tune;
  composer.Tune += stored;
  // Only the new piece is played; the generator keeps the octave of earlier entries, just as it
  // does when the whole tune is played.
  con.Play(stored);
  composer.EntryOctave = composer.Octave;
  composer.CanRemove = true;
  composer.PendingOctave.clear();
  composer.StaffX += kPositionWidth;
}

void ComposeTune(shell::ProgramState& state) {
  if (state.SoundOff == 1) {
    SoundOffNotice(state);
    return;
  }
  console::Console& con = state.con;
  Composer composer(state);
  ResetTune(composer);
  DrawStaffScreen(composer);
  for (;;) {
    const console::Key key = con.ReadKey();
    state.KeyPressed = key;
    if (key == console::key::kEscape) {
      // This also puts the generator back to octave 3, which matters to later music: the reward
      // tunes in shell/feedback.cpp name no octave of their own.
      ResetTune(composer);
      con.SetTextScreen(40);
      return;
    }
    if (key == 'x' && composer.CanRemove) TakeBackLastEntry(composer);
    if (key == 'n') {
      ResetTune(composer);
      DrawStaffScreen(composer);
      ClearFullNotice(composer);
    }
    if (key == console::key::kUp && composer.Octave < kHighestOctave) {
      ++composer.Octave;
      SetOctaveCommand(composer);
    }
    if (key == console::key::kDown && composer.Octave > kLowestOctave) {
      --composer.Octave;
      SetOctaveCommand(composer);
    }
    // Comes before EnterNote, whose status text then replaces this line.
    ShowOctaveLine(composer);
    if (key == 'p') {
      // The generator stands at the octave of the last entry, while the tune may begin without an
      // octave command.
      con.Play(OctaveCommand(kStartOctave));
      con.Play(composer.Tune);
    }
    // A note letter is its own entry, "-" the rest.
    const std::string entry = key == '-' ? std::string(kRest) : key.Codes();
    // The keys "x", "n" and "p" also reach this test, but none of them is a note letter, so they
    // add no entry.
    if (IsNoteLetter(entry) || entry == kRest) {
      // Tested before the append, so the tune stops at exactly kMaxTuneEntries; "x" or "n" then
      // makes room and clears the notice.
      if (TuneEntries(composer.Tune) >= kMaxTuneEntries) {
        ShowFullNotice(composer);
      } else {
        EnterNote(composer, entry);
      }
    }
  }
}

}  // namespace music
