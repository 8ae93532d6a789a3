#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/graphics_screen.h"
#include "shell/program_state.h"

namespace music {

// Entries a tune can hold (a note or a rest each): about eight minutes of quarter notes at the
// starting tempo, far more than a child enters by accident, and a bounded playback. An entry
// past it is refused with a beep and a notice on row 23.
inline constexpr int kMaxTuneEntries = 1000;

// The composer's working values, kept beside the program-wide state while MUSIC runs. Field names
// are the names the behaviour is described with.
struct Composer {
  explicit Composer(shell::ProgramState& program_state) : state(program_state) {}

  shell::ProgramState& state;
  std::string Tune;           // in the music macro language: entries with octave commands
  std::string PreviousTune;   // Tune before the last entry was appended
  std::string LastEntry;      // the last entry without its octave command: a letter or "n0"
  std::string PendingOctave;  // "" or "o0".."o6", put in front of the next entry
  int Octave = 3;             // shown, and used for the next entry
  int EntryOctave = 3;        // the octave of the last entry
  int StaffX = 30;            // world x of the next entry's position
  int NoteY = 0;              // world y of the last note head drawn
  bool CanRemove = false;     // the last entry may be taken back
  console::GraphicsScreen::Image NoteHead;
};

// An empty tune at octave 3 with nothing to take back; the sound generator's octave is set to 3.
void ResetTune(Composer& composer);

// The grand staff with both clefs, the note head captured (and removed again) and the help text.
void DrawStaffScreen(Composer& composer);

// PendingOctave = the octave command of Octave.
void SetOctaveCommand(Composer& composer);

// Appends one entry, a note letter "a".."g" or the rest "n0": shows it, draws its head when its
// octave is on the staff, turns the page when the staff is full, and plays it. Anything else is
// an illegal function call (run-time error 5).
void EnterNote(Composer& composer, std::string_view entry);

// World y of the note head of `letter` in `octave`; none for the octaves not drawn (0, 5, 6).
std::optional<int> NoteHeight(int octave, char letter);

// The entries of a tune: its note letters and rests.
int TuneEntries(std::string_view tune);

}  // namespace music
