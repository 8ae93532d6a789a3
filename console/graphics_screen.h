#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace console {

// The 320x200 four-colour graphics screen: pixels 0-3, background colour and palette, viewport,
// world window, current graphics position, the graphics primitives and the 40x25 text grid.
// Physical coordinates: x 0-319 from the left, y 0-199 from the top.
class GraphicsScreen {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  enum class LineShape { kLine, kBox, kFilledBox };

  // A rectangle of pixels saved by Get and drawn back by Put.
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, colours 0-3
  };

  GraphicsScreen();

  // Everything back to the state of a freshly switched-on graphics screen: all pixels 0, no
  // viewport, no world window, position at the centre, draw-string colour 3, text grid blank.
  // Colours are kept.
  void Reset();

  int background() const { return background_; }
  int palette() const { return palette_; }
  void SetColours(int background, int palette);

  std::uint8_t Pixel(int x, int y) const;  // 0 outside the screen
  // The kWidth pixels of row y (0 to kHeight - 1), left to right.
  std::span<const std::uint8_t> Row(int y) const {
    return std::span<const std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(y) * kWidth,
                                                          kWidth);
  }

  // Viewport in physical pixels, corners in any order (error 5 outside the screen); drawing is
  // clipped to it and world windows map onto it. Without a world window, world coordinates are
  // pixel offsets from the viewport's top-left corner.
  void SetViewport(int x1, int y1, int x2, int y2);
  void ResetViewport();
  // World window: (wx1,wy1)-(wx2,wy2) onto the viewport, its corners onto the viewport's corner
  // pixels; y_up puts wy1 at the bottom edge, otherwise wy1 is at the top edge (screen
  // orientation). The coordinates are sorted first, so wx1 < wx2 and wy1 < wy2 (error 5 if equal).
  void SetWindow(double wx1, double wy1, double wx2, double wy2, bool y_up);
  void ResetWindow();

  // Clears the viewport (the whole screen without one) to colour 0, and blanks the text-grid
  // cells that lie wholly inside it.
  void Clear();

  // Colours passed to the drawing operations are taken modulo 4.

  // Sets the current graphics position to a world point without drawing.
  void MoveTo(double x, double y);
  // Graphics macro language: U D L R E F G H with a length (default 1), M x,y (absolute, or
  // relative when x has a sign), prefix B (move only), prefix N (draw and come back), C n
  // (colour, kept from one string to the next); blanks and semicolons between commands, lower
  // case accepted. Moves are in viewport pixels, y downwards. A malformed string is error 5.
  void DrawString(std::string_view commands);
  // Flood fill from a world point over every pixel joined to it horizontally or vertically
  // without crossing a pixel of the border colour; clipped to the viewport.
  void Paint(double x, double y, int colour, int border);
  void Line(double x1, double y1, double x2, double y2, int colour, LineShape shape);
  // Radius in world x units. Angles in radians, -2*pi to 2*pi, counter-clockwise as seen on the
  // screen from 3 o'clock; a negative angle also draws a line from the centre to that end of the
  // arc. Aspect as on the PC: y radius = aspect * x radius (default 5/6, round on a 4:3 screen);
  // above 1 the radius is the y radius and x radius = radius / aspect.
  void Circle(double x, double y, double radius, int colour, std::optional<double> start,
              std::optional<double> end, std::optional<double> aspect);
  void PSet(double x, double y, int colour);
  // The colour at a world point, -1 outside the viewport.
  int Point(double x, double y) const;
  // The pixels of a rectangle given by two world corners in any order; error 5 unless it lies
  // wholly on the screen.
  Image Get(double x1, double y1, double x2, double y2) const;
  // Exclusive-or of the image with the screen, top-left corner at the world point; clipped to
  // the viewport.
  void Put(double x, double y, const Image& image);

  // The 40x25 text grid: a character printed on the graphics screen is recorded here and drawn
  // with the 8x8 font in colour 3 on colour 0 at pixel (8*(column-1), 8*(row-1)), whatever the
  // viewport. Positions outside the grid are ignored.
  const TextScreen& text_grid() const { return text_grid_; }
  void PutChar(int row, int column, std::uint8_t code);

  // Counts every real change of a pixel or of a text-grid cell.
  std::uint64_t change_count() const { return change_count_ + text_grid_.change_count(); }
  // Counts the real changes of the pixels of row y (0 to kHeight - 1).
  std::uint64_t row_change_count(int y) const { return row_change_counts_[y]; }

 private:
  struct Point2 {
    double x = 0;
    double y = 0;
  };

  bool InViewport(std::int64_t x, std::int64_t y) const;
  void WritePixel(int x, int y, std::uint8_t value);          // physical, not clipped
  void SetPixel(std::int64_t x, std::int64_t y, int colour);  // physical, clipped to the viewport
  void DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour);
  void DrawStringMove(Point2 target, bool draw, bool come_back);
  Point2 ToPhysical(double wx, double wy) const;

  std::vector<std::uint8_t> pixels_;
  int background_ = 0;
  int palette_ = 1;
  int view_x1_ = 0, view_y1_ = 0, view_x2_ = kWidth - 1, view_y2_ = kHeight - 1;
  bool has_window_ = false;
  double win_x1_ = 0, win_y1_ = 0, win_x2_ = 0, win_y2_ = 0;
  bool window_y_up_ = true;
  Point2 position_{kWidth / 2, kHeight / 2};  // current graphics position, physical pixels
  int draw_colour_ = 3;                       // colour of draw-string lines
  TextScreen text_grid_{40};
  std::uint64_t change_count_ = 0;
  std::array<std::uint64_t, kHeight> row_change_counts_{};
};

}  // namespace console
