#include "art/art_studio.h"

#include "art/art.h"
#include "art/canvas.h"
#include "shell/menus.h"
#include "shell/screen_parts.h"

namespace art {

namespace {

// The art menu's items; END is last, and the hidden menu key gives one more.
enum ArtChoice {
  kDraw = 1,
  kSpiderWebs,
  kSpaceTunnels,
  kSpaceWorms,
  kSpaceRibbons,
  kEnd,
};

constexpr double kWormsAspect = 5.0 / 6.0;
constexpr int kWormsStartRadius = 3;
constexpr double kRibbonsAspect = 0.2;
constexpr int kRibbonsStartRadius = 5;

void RunPicture(Studio& studio, int choice) {
  switch (choice) {
    case kDraw:
      FreeDraw(studio);
      break;
    case kSpiderWebs:
      SpiderWebs(studio);
      break;
    case kSpaceTunnels:
      SpaceTunnels(studio);
      break;
    case kSpaceWorms:
      SpaceWorms(studio, kWormsAspect, kWormsStartRadius);
      break;
    case kSpaceRibbons:
      SpaceWorms(studio, kRibbonsAspect, kRibbonsStartRadius);
      break;
    default:  // the hidden menu key runs nothing
      break;
  }
}

}  // namespace

void ArtStudio(Studio& studio) {
  shell::ProgramState& state = studio.state;
  // In every picture, from its first reading of the stick on, a pointer over the canvas stands in
  // for it.
  state.con.SetPointerArea(kCanvasPointerArea);
  for (;;) {
    DrawArtMenuScreen(studio);
    state.ShowSoundToggle = false;
    state.MenuItems[kDraw] = "DRAW";
    state.MenuItems[kSpiderWebs] = "SPIDER WEBS";
    state.MenuItems[kSpaceTunnels] = "SPACE TUNNELS";
    state.MenuItems[kSpaceWorms] = "SPACE WORMS";
    state.MenuItems[kSpaceRibbons] = "SPACE RIBBONS";
    state.MenuItems[kEnd] = "END";
    // A choice of its own: MenuChoice keeps ART for the main menu's dispatch and highlight.
    int choice = kEnd;
    shell::ChooseFromMenu(state, 10, 15, choice, state.SoundChoice,
                          {.text_fg = 5, .highlight_bg = 8, .text_bg = 7}, state.MenuItems, kEnd,
                          state.ShowSoundToggle);
    if (choice == kEnd) return;
    RunPicture(studio, choice);
    state.con.SetTextScreen(40);
    state.con.SetColour(4, 1);
    state.con.ClearScreen();
  }
}

void DrawArtMenuScreen(Studio& studio) {
  shell::DrawMenuPanel(studio.state, {.top = 9,
                                      .left = 13,
                                      .height = 8,
                                      .width = 16,
                                      .background = 7,
                                      .box_fg = 1,
                                      .title = "Art Menu",
                                      .title_column = 17});
}

}  // namespace art
