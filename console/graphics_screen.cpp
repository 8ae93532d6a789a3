/*
 * Keeps a 320x200 picture of colours 0-3 and turns drawing calls into pixel changes. A world point
 * passes through ToPhysical, which applies the viewport and world window, and then through
 * ToPixel, which rounds it. Shapes are broken down into SetPixel calls, which clip to the
 * viewport, while code that has already checked its range calls WritePixel directly. WritePixel
 * also advances the change counts that tell a display which rows to compose again. The current
 * position is held in unrounded physical pixels, so a later change of viewport or window leaves it
 * where it is. Arguments that are refused throw RuntimeError.
 */
#include "console/graphics_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "console/font.h"
#include "console/runtime_error.h"

namespace console {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kAngleTolerance = 1e-6;  // lets 2*pi computed in single precision through
// The y radius over the x radius when Circle is given no aspect: a radius of 60 pixels gives 60
// across and 50 down.
constexpr double kDefaultAspect = 5.0 / 6.0;
// Circle steps through each pixel of both radii, even those off the screen, so this limit also
// bounds its work.
constexpr double kMaxRadius_px = 32767;
// Far-away points are pulled in to here so that the line arithmetic stays within 64 bits.
constexpr double kCoordinateLimit_px = 1e8;
constexpr int kTextColour = 3;
constexpr int kCellSize_px = 8;
constexpr int kDrawNumberLimit = 32767;
const TextCell kBlankCell{32, kTextColour, 0};

[[noreturn]] void IllegalFunctionCall() { throw RuntimeError(error::kIllegalFunctionCall); }

// Keeps the low two bits, so 5 becomes 1 and -1 becomes 3.
std::uint8_t ColourValue(int colour) { return static_cast<std::uint8_t>(colour & 3); }

// The pixel a physical coordinate falls on: the nearest, halves going right and down.
std::int64_t ToPixel(double coordinate) {
  // NaN has to be stopped here: clamp would let it through, and converting it to an integer is
  // undefined. Infinities need no test, since the clamp brings them to the limit.
  if (std::isnan(coordinate)) IllegalFunctionCall();
  const double clamped = std::clamp(coordinate, -kCoordinateLimit_px, kCoordinateLimit_px);
  // floor(c + 0.5) rounds halves the same way on both sides of zero: 2.5 gives 3, -0.5 gives 0 and
  // -1.5 gives -1. std::round would move negative halves away from zero.
  return static_cast<std::int64_t>(std::floor(clamped + 0.5));
}

// Reads a draw-string: commands, numbers and the blanks and semicolons between them.
class DrawStringReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit DrawStringReader(std::string_view text) : text_(text) {}

  // The next command letter in upper case, or '\0' at the end of the string.
  char NextCommand() {
    SkipSeparators();
    if (at_ >= text_.size()) return '\0';
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++])));
  }

  // An optional unsigned number after blanks.
  std::optional<int> OptionalNumber() {
    SkipBlanks();
    // Nothing but blanks has been consumed at this point, so in "U R5" the R is still there for
    // NextCommand and U falls back to its default length. A semicolon is not a blank here and also
    // ends the search for a number.
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return {};
    int value = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      // Testing after each digit keeps value small enough that the next multiplication by 10
      // cannot overflow, however many digits follow.
      if (value > kDrawNumberLimit) IllegalFunctionCall();
    }
    return value;
  }

  int Number() {
    const std::optional<int> value = OptionalNumber();
    if (!value) IllegalFunctionCall();
    return *value;
  }

  // A number with an optional sign; `signed_out` tells whether a sign was written.
  int SignedNumber(bool& signed_out) {
    SkipBlanks();
    // A plus sign counts as a sign too: DrawString takes "M+5,3" as relative but "M5,3" as
    // absolute.
    signed_out = at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-');
    const bool negative = signed_out && text_[at_] == '-';
    if (signed_out) ++at_;
    // Number skips blanks again, so "- 5" reads as -5, while a second sign is refused.
    const int value = Number();
    return negative ? -value : value;
  }

  void Expect(char wanted) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != wanted) IllegalFunctionCall();
    ++at_;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  void SkipSeparators() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == ';'))
      ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Screen direction of the eight single-letter moves, y downwards; false for other letters.
bool MoveDirection(char command, int& dx, int& dy) {
  // The diagonals move a full step on both axes, so E5 goes 5 right and 5 up.
  switch (command) {
    case 'U':
      dx = 0, dy = -1;
      return true;
    case 'D':
      dx = 0, dy = 1;
      return true;
    case 'L':
      dx = -1, dy = 0;
      return true;
    case 'R':
      dx = 1, dy = 0;
      return true;
    case 'E':
      dx = 1, dy = -1;
      return true;
    case 'F':
      dx = 1, dy = 1;
      return true;
    case 'G':
      dx = -1, dy = 1;
      return true;
    case 'H':
      dx = -1, dy = -1;
      return true;
    default:
      return false;
  }
}

// Checks a circle angle and returns its size; `to_centre` is set for a negative angle.
double ArcAngle(std::optional<double> angle, double default_angle, bool& to_centre) {
  to_centre = angle && *angle < 0;
  if (!angle) return default_angle;
  const double size = std::fabs(*angle);
  // Infinity fails the size test; NaN compares false with everything and needs its own.
  if (std::isnan(size) || size > kTwoPi + kAngleTolerance) IllegalFunctionCall();
  // Brings a value let in by the tolerance back to a full turn: 2*pi in single precision is about
  // 1.7e-7 too large.
  return std::min(size, kTwoPi);
}

// Half the length of the ellipse chord at distance `along` from the centre on the other axis.
std::int64_t HalfChord(double half_axis, double other_half_axis, std::int64_t along) {
  // A flat ellipse has no other axis to divide by. With aspect 0 this returns the full x radius,
  // and the circle becomes a horizontal line.
  if (other_half_axis <= 0) return ToPixel(half_axis);
  const double ratio = static_cast<double>(along) / other_half_axis;
  // The caller steps to the rounded radius, which can exceed the real one: with a half axis of
  // 2.6, step 3 gives 1 - 1.33. Without the max, the square root would be NaN and ToPixel would
  // throw.
  return ToPixel(half_axis * std::sqrt(std::max(0.0, 1.0 - ratio * ratio)));
}

}  // namespace

GraphicsScreen::GraphicsScreen() : pixels_(kWidth * kHeight, 0) { text_grid_.Fill(kTextColour, 0); }

void GraphicsScreen::Reset() {
  for (int y = 0; y < kHeight; ++y) {
    const auto row = pixels_.begin() + y * kWidth;
    // The assign below bypasses WritePixel, so the pixels about to change are counted here, while
    // their old values still exist. A row with 5 nonzero pixels adds 5; a blank row adds nothing.
    const auto lit = static_cast<std::uint64_t>(kWidth - std::count(row, row + kWidth, 0));
    change_count_ += lit;
    row_change_counts_[y] += lit;
  }
  pixels_.assign(kWidth * kHeight, 0);
  ResetViewport();
  ResetWindow();
  position_ = {kWidth / 2, kHeight / 2};
  draw_colour_ = kTextColour;
  text_grid_.Fill(kTextColour, 0);
}

// Advances no change count, as no pixel value changes. FrameComposer holds both colours in its
// Layout to notice a new pair.
void GraphicsScreen::SetColours(int background, int palette) {
  background_ = background;
  palette_ = palette;
}

std::uint8_t GraphicsScreen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[y * kWidth + x];
}

void GraphicsScreen::SetViewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // After the swaps x1 and y1 are the smaller values, so four comparisons cover both corners.
  // Throwing before the assignments leaves the old viewport in force.
  if (x1 < 0 || y1 < 0 || x2 >= kWidth || y2 >= kHeight) IllegalFunctionCall();
  view_x1_ = x1;
  view_y1_ = y1;
  view_x2_ = x2;
  view_y2_ = y2;
}

void GraphicsScreen::ResetViewport() {
  view_x1_ = 0;
  view_y1_ = 0;
  view_x2_ = kWidth - 1;
  view_y2_ = kHeight - 1;
}

void GraphicsScreen::SetWindow(double wx1, double wy1, double wx2, double wy2, bool y_up) {
  if (!(wx1 != wx2 && wy1 != wy2)) IllegalFunctionCall();  // also refuses NaN
  // Sorted bounds mean that corner order never mirrors the picture: (10,0)-(0,5) is stored like
  // (0,0)-(10,5). Only y_up turns an axis round.
  win_x1_ = std::min(wx1, wx2);
  win_x2_ = std::max(wx1, wx2);
  win_y1_ = std::min(wy1, wy2);
  win_y2_ = std::max(wy1, wy2);
  window_y_up_ = y_up;
  has_window_ = true;
}

void GraphicsScreen::ResetWindow() { has_window_ = false; }

void GraphicsScreen::Clear() {
  for (int y = view_y1_; y <= view_y2_; ++y) {
    // The viewport always lies on the screen, so no clipping is needed.
    for (int x = view_x1_; x <= view_x2_; ++x) WritePixel(x, y, 0);
  }
  // Cells wholly inside the cleared rectangle.
  const int first_column = (view_x1_ + kCellSize_px - 1) / kCellSize_px + 1;
  // The first column is rounded up and the last one down. For a viewport of x 4 to 20 both come
  // out as 2, the cell on pixels 8-15; for x 2 to 5 they are 2 and 0, and the loop blanks nothing.
  const int last_column = (view_x2_ + 1) / kCellSize_px;
  const int first_row = (view_y1_ + kCellSize_px - 1) / kCellSize_px + 1;
  const int last_row = (view_y2_ + 1) / kCellSize_px;
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      text_grid_.Put(row, column, kBlankCell);
    }
  }
}

void GraphicsScreen::MoveTo(double x, double y) { position_ = ToPhysical(x, y); }

// Commands take effect as they are read, so an error leaves the earlier lines, position and colour
// changes in place.
void GraphicsScreen::DrawString(std::string_view commands) {
  DrawStringReader reader(commands);
  bool draw = true;
  bool come_back = false;
  bool prefixed = false;  // a B or N waits for its move
  for (char command = reader.NextCommand(); command != '\0'; command = reader.NextCommand()) {
    int dx = 0;
    int dy = 0;
    if (command == 'B' || command == 'N') {
      // Both prefixes may precede one move; BN then neither draws nor changes the position.
      if (command == 'B') {
        draw = false;
      } else {
        come_back = true;
      }
      prefixed = true;
      // Skips the reset at the end of the loop, so the prefix lasts until its move.
      continue;
    }
    if (MoveDirection(command, dx, dy)) {
      const int length = reader.OptionalNumber().value_or(1);
      DrawStringMove({position_.x + dx * length, position_.y + dy * length}, draw, come_back);
    } else if (command == 'M') {
      bool relative = false;
      bool y_signed = false;
      const int x = reader.SignedNumber(relative);
      reader.Expect(',');
      const int y = reader.SignedNumber(y_signed);
      // The sign of x alone decides; y_signed is not consulted. An absolute target is an offset
      // from the viewport's corner even when a world window is set: with the corner at (10,20),
      // "M5,-3" goes to (15,17).
      const Point2 target =
          relative ? Point2{position_.x + x, position_.y + y}
                   : Point2{static_cast<double>(view_x1_ + x), static_cast<double>(view_y1_ + y)};
      DrawStringMove(target, draw, come_back);
    } else if (command == 'C' && !prefixed) {
      draw_colour_ = ColourValue(reader.Number());
      continue;
    } else {
      IllegalFunctionCall();
    }
    draw = true;
    come_back = false;
    prefixed = false;
  }
  // A prefix at the end of the string has no move to act on and is refused.
  if (prefixed) IllegalFunctionCall();
}

void GraphicsScreen::DrawStringMove(Point2 target, bool draw, bool come_back) {
  if (draw) {
    DrawLine(ToPixel(position_.x), ToPixel(position_.y), ToPixel(target.x), ToPixel(target.y),
             draw_colour_);
  }
  // The target is stored unrounded and unclipped, so a figure may leave the viewport and return
  // without distortion.
  if (!come_back) position_ = target;
}

void GraphicsScreen::Paint(double x, double y, int colour, int border) {
  position_ = ToPhysical(x, y);
  const std::int64_t seed_x = ToPixel(position_.x);
  const std::int64_t seed_y = ToPixel(position_.y);
  // The position has already moved, though nothing is painted.
  if (!InViewport(seed_x, seed_y)) return;
  const std::uint8_t fill = ColourValue(colour);
  const std::uint8_t edge = ColourValue(border);
  // Colour alone cannot show what has been visited, because the fill may match pixels already
  // there, as when painting 1 over an area of 1 bordered by 3. The marks let each pixel be filled
  // once only, so the loop ends.
  std::vector<std::uint8_t> filled(pixels_.size(), 0);  // bytes: much quicker to index than bits
  const auto fillable = [&](int px, int py) {
    const int index = py * kWidth + px;
    return !filled[index] && pixels_[index] != edge;
  };
  // Scanline fill with an explicit stack of run starts.
  std::vector<std::pair<int, int>> pending{{static_cast<int>(seed_x), static_cast<int>(seed_y)}};
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    // Another run may have filled this pixel since it was pushed. This also stops a seed that lies
    // on the border colour.
    if (!fillable(px, py)) continue;
    // A run can reach further left than the one that found it, so it is extended both ways from
    // its starting pixel.
    int left = px;
    while (left > view_x1_ && fillable(left - 1, py)) --left;
    int right = px;
    while (right < view_x2_ && fillable(right + 1, py)) ++right;
    for (int run_x = left; run_x <= right; ++run_x) {
      filled[py * kWidth + run_x] = 1;
      WritePixel(run_x, py, fill);
    }
    for (const int next_y : {py - 1, py + 1}) {
      if (next_y < view_y1_ || next_y > view_y2_) continue;
      bool in_run = false;
      for (int run_x = left; run_x <= right; ++run_x) {
        const bool open = fillable(run_x, next_y);
        // Only the first pixel of each open stretch is pushed: open, open, edge, open pushes the
        // first and the fourth. The rest are reached when the run is extended.
        if (open && !in_run) pending.emplace_back(run_x, next_y);
        in_run = open;
      }
    }
  }
}

void GraphicsScreen::Line(double x1, double y1, double x2, double y2, int colour, LineShape shape) {
  const Point2 from = ToPhysical(x1, y1);
  // The second corner becomes the current position for every shape, boxes included.
  position_ = ToPhysical(x2, y2);
  const std::int64_t ax = ToPixel(from.x), ay = ToPixel(from.y);
  const std::int64_t bx = ToPixel(position_.x), by = ToPixel(position_.y);
  switch (shape) {
    case LineShape::kLine:
      DrawLine(ax, ay, bx, by, colour);
      break;
    case LineShape::kBox:
      DrawLine(ax, ay, bx, ay, colour);
      DrawLine(ax, by, bx, by, colour);
      DrawLine(ax, ay, ax, by, colour);
      DrawLine(bx, ay, bx, by, colour);
      break;
    case LineShape::kFilledBox: {
      // Clipping before the loops matters because corners may be as far off as
      // kCoordinateLimit_px. A box wholly outside gives left > right or top > bottom and draws
      // nothing.
      const std::int64_t left = std::max<std::int64_t>(std::min(ax, bx), view_x1_);
      const std::int64_t right = std::min<std::int64_t>(std::max(ax, bx), view_x2_);
      const std::int64_t top = std::max<std::int64_t>(std::min(ay, by), view_y1_);
      const std::int64_t bottom = std::min<std::int64_t>(std::max(ay, by), view_y2_);
      for (std::int64_t y = top; y <= bottom; ++y) {
        for (std::int64_t x = left; x <= right; ++x) SetPixel(x, y, colour);
      }
      break;
    }
  }
}

void GraphicsScreen::Circle(double x, double y, double radius, int colour,
                            std::optional<double> start, std::optional<double> end,
                            std::optional<double> aspect) {
  const double ratio = aspect.value_or(kDefaultAspect);
  // Written as negated comparisons so that NaN is refused along with negative values.
  if (!(radius >= 0) || !(ratio >= 0)) IllegalFunctionCall();
  bool start_line = false;
  bool end_line = false;
  const double start_angle = ArcAngle(start, 0, start_line);
  const double end_angle = ArcAngle(end, kTwoPi, end_line);
  // World units to pixels along x only; the y radius follows from the aspect and ignores the
  // window's y scale. A window 10 units wide on the full screen makes radius 1 equal to 31.9
  // pixels.
  const double x_scale = has_window_ ? (view_x2_ - view_x1_) / (win_x2_ - win_x1_) : 1.0;
  double radius_x = radius * x_scale;
  double radius_y = radius_x * ratio;
  // The given radius always belongs to the longer axis: radius 100 with aspect 2 becomes 50 across
  // and 100 down.
  if (ratio > 1) {
    radius_y = radius_x;
    radius_x /= ratio;
  }
  if (radius_x > kMaxRadius_px || radius_y > kMaxRadius_px) IllegalFunctionCall();
  // Moved only after the radius and angle checks, so a circle they refuse leaves the position
  // alone.
  position_ = ToPhysical(x, y);
  const std::int64_t centre_x = ToPixel(position_.x);
  const std::int64_t centre_y = ToPixel(position_.y);

  const bool arc = start || end;
  // Parametric angle of an outline point, counter-clockwise on the screen, in [0, 2*pi).
  const auto on_arc = [&](std::int64_t dx, std::int64_t dy) {
    if (!arc) return true;
    // An outline point is (radius_x * cos t, -radius_y * sin t). Scaling each offset by the other
    // radius recovers t without a division that could be by zero. With radii 10 and 5, the top
    // point (0,-5) gives atan2(50, 0), a quarter turn.
    double angle =
        std::atan2(-static_cast<double>(dy) * radius_x, static_cast<double>(dx) * radius_y);
    if (angle < 0) angle += kTwoPi;
    // A start beyond the end means the arc passes through 3 o'clock: from 5 to 1 it takes angles
    // of 5 and more together with those up to 1.
    return start_angle <= end_angle ? angle >= start_angle && angle <= end_angle
                                    : angle >= start_angle || angle <= end_angle;
  };
  const auto plot_quadrants = [&](std::int64_t dx, std::int64_t dy) {
    for (const std::int64_t sx : {dx, -dx}) {
      for (const std::int64_t sy : {dy, -dy}) {
        if (on_arc(sx, sy)) SetPixel(centre_x + sx, centre_y + sy, colour);
      }
    }
  };
  // Stepping along both axes keeps the outline closed where it is steep and where it is flat.
  for (std::int64_t dx = 0; dx <= ToPixel(radius_x); ++dx) {
    plot_quadrants(dx, HalfChord(radius_y, radius_x, dx));
  }
  for (std::int64_t dy = 0; dy <= ToPixel(radius_y); ++dy) {
    plot_quadrants(HalfChord(radius_x, radius_y, dy), dy);
  }
  if (!arc) return;
  const auto arc_end = [&](double angle, bool to_centre) {
    // The ends are plotted from the exact angles, since the rounded outline pixels may fall just
    // short of them. y is subtracted because rows count downwards while angles go
    // counter-clockwise.
    const std::int64_t end_x = centre_x + ToPixel(radius_x * std::cos(angle));
    const std::int64_t end_y = centre_y - ToPixel(radius_y * std::sin(angle));
    SetPixel(end_x, end_y, colour);
    if (to_centre) DrawLine(centre_x, centre_y, end_x, end_y, colour);
  };
  arc_end(start_angle, start_line);
  arc_end(end_angle, end_line);
}

void GraphicsScreen::PSet(double x, double y, int colour) {
  position_ = ToPhysical(x, y);
  SetPixel(ToPixel(position_.x), ToPixel(position_.y), colour);
}

int GraphicsScreen::Point(double x, double y) const {
  const Point2 point = ToPhysical(x, y);
  const std::int64_t px = ToPixel(point.x);
  const std::int64_t py = ToPixel(point.y);
  if (!InViewport(px, py)) return -1;
  return Pixel(static_cast<int>(px), static_cast<int>(py));
}

GraphicsScreen::Image GraphicsScreen::Get(double x1, double y1, double x2, double y2) const {
  const Point2 a = ToPhysical(x1, y1);
  const Point2 b = ToPhysical(x2, y2);
  const std::int64_t left = std::min(ToPixel(a.x), ToPixel(b.x));
  const std::int64_t right = std::max(ToPixel(a.x), ToPixel(b.x));
  const std::int64_t top = std::min(ToPixel(a.y), ToPixel(b.y));
  const std::int64_t bottom = std::max(ToPixel(a.y), ToPixel(b.y));
  // The limit is the screen, not the viewport, so pixels outside the viewport can be saved. It
  // also makes the casts to int below lossless.
  if (left < 0 || top < 0 || right >= kWidth || bottom >= kHeight) IllegalFunctionCall();
  Image image;
  // Both corners belong to the image, so equal corners give one pixel.
  image.width = static_cast<int>(right - left + 1);
  image.height = static_cast<int>(bottom - top + 1);
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = static_cast<int>(top); y <= bottom; ++y) {
    for (int x = static_cast<int>(left); x <= right; ++x) image.pixels.push_back(Pixel(x, y));
  }
  return image;
}

void GraphicsScreen::Put(double x, double y, const Image& image) {
  // Negative sizes are rejected first, before the product is formed from them. An empty image with
  // no pixels passes and draws nothing.
  if (image.width < 0 || image.height < 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    IllegalFunctionCall();
  }
  const Point2 corner = ToPhysical(x, y);
  const std::int64_t left = ToPixel(corner.x);
  const std::int64_t top = ToPixel(corner.y);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const std::int64_t px = left + column;
      const std::int64_t py = top + row;
      if (!InViewport(px, py)) continue;
      const std::uint8_t value = ColourValue(image.pixels[row * image.width + column]);
      const int index = static_cast<int>(py) * kWidth + static_cast<int>(px);
      // Putting the same image twice at one place, under the same viewport, restores the screen: 2
      // ^ 3 = 1, then 1 ^ 3 = 2.
      WritePixel(static_cast<int>(px), static_cast<int>(py), pixels_[index] ^ value);
    }
  }
}

void GraphicsScreen::PutChar(int row, int column, std::uint8_t code) {
  if (row < 1 || row > TextScreen::kRows || column < 1 || column > text_grid_.columns()) return;
  text_grid_.Put(row, column, TextCell{code, kTextColour, 0});
  const std::span<const std::uint8_t, 8> glyph = Glyph8x8(code);
  const int left = kCellSize_px * (column - 1);
  const int top = kCellSize_px * (row - 1);
  for (int y = 0; y < kCellSize_px; ++y) {
    for (int x = 0; x < kCellSize_px; ++x) {
      // The highest bit of a glyph byte is the leftmost pixel.
      const bool ink = (glyph[y] & (0x80 >> x)) != 0;
      // WritePixel rather than SetPixel, because text ignores the viewport. Pixels without ink are
      // written as 0, so the new character replaces what was in the cell.
      WritePixel(left + x, top + y, ink ? kTextColour : 0);
    }
  }
}

bool GraphicsScreen::InViewport(std::int64_t x, std::int64_t y) const {
  return x >= view_x1_ && x <= view_x2_ && y >= view_y1_ && y <= view_y2_;
}

void GraphicsScreen::WritePixel(int x, int y, std::uint8_t value) {
  std::uint8_t& pixel = pixels_[y * kWidth + x];
  // Rewriting the same value is not counted, so redrawing an identical shape does not mark its
  // rows as changed. Overlapping strokes, such as box corners, are harmless for the same reason.
  if (pixel == value) return;
  pixel = value;
  ++change_count_;
  ++row_change_counts_[y];
}

void GraphicsScreen::SetPixel(std::int64_t x, std::int64_t y, int colour) {
  // The test is made on the 64-bit values, before they are narrowed to int.
  if (!InViewport(x, y)) return;
  WritePixel(static_cast<int>(x), static_cast<int>(y), ColourValue(colour));
}

// Bresenham's line from (x1,y1) to (x2,y2), both ends included, clipped to the viewport. After k
// steps along the longer axis the shorter one has moved k*minor/major rounded, halves not yet
// stepping (the error term starting at major/2); the closed form lets the loop visit only the
// steps that fall inside the viewport.
void GraphicsScreen::DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                              int colour) {
  const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const std::int64_t major_from = x_major ? x1 : y1;
  const std::int64_t minor_from = x_major ? y1 : x1;
  const std::int64_t major_delta = x_major ? x2 - x1 : y2 - y1;
  const std::int64_t minor_delta = x_major ? y2 - y1 : x2 - x1;
  const std::int64_t major = std::abs(major_delta);
  const std::int64_t minor = std::abs(minor_delta);
  const std::int64_t major_step = major_delta < 0 ? -1 : 1;
  const std::int64_t minor_step = minor_delta < 0 ? -1 : 1;
  const std::int64_t low = x_major ? view_x1_ : view_y1_;
  const std::int64_t high = x_major ? view_x2_ : view_y2_;
  // The steps at which the longer axis enters and leaves the viewport. Going right from x = -100
  // to a viewport starting at 0, first is 100; a line that misses this range gets first > last.
  std::int64_t first = major_step > 0 ? low - major_from : major_from - high;
  std::int64_t last = major_step > 0 ? high - major_from : major_from - low;
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, major);
  for (std::int64_t k = first; k <= last; ++k) {
    // With major 4 and minor 2, steps 0 to 4 give offsets 0, 0, 1, 1, 2: at step 1 the exact 0.5
    // stays at 0. A single point has major 0 and must avoid the division.
    const std::int64_t offset = major == 0 ? 0 : (2 * k * minor + major - 1) / (2 * major);
    const std::int64_t a = major_from + major_step * k;
    const std::int64_t b = minor_from + minor_step * offset;
    // Only the longer axis is limited by the loop, so SetPixel still has to clip the other one.
    SetPixel(x_major ? a : b, x_major ? b : a, colour);
  }
}

GraphicsScreen::Point2 GraphicsScreen::ToPhysical(double wx, double wy) const {
  if (!has_window_) return {view_x1_ + wx, view_y1_ + wy};
  // Scaling by x2 - x1, not by the pixel count, puts the window's edges on the outermost pixels.
  // Points beyond the window map beyond the viewport and are not clamped.
  const double x = view_x1_ + (wx - win_x1_) * (view_x2_ - view_x1_) / (win_x2_ - win_x1_);
  const double from_y1 = (wy - win_y1_) * (view_y2_ - view_y1_) / (win_y2_ - win_y1_);
  // With y_up and a viewport of rows 0-199, a window from 0 to 10 puts 0 on row 199 and 10 on row
  // 0.
  return {x, window_y_up_ ? view_y2_ - from_y1 : view_y1_ + from_y1};
}

}  // namespace console
