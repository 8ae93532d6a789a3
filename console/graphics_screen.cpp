#include "console/graphics_screen.h"

namespace console {

GraphicsScreen::GraphicsScreen() : pixels_(kWidth * kHeight, 0) {}

void GraphicsScreen::Reset() {
  pixels_.assign(kWidth * kHeight, 0);
  has_viewport_ = false;
  has_window_ = false;
  view_x1_ = 0;
  view_y1_ = 0;
  view_x2_ = kWidth - 1;
  view_y2_ = kHeight - 1;
  position_ = {kWidth / 2.0, kHeight / 2.0};
  text_grid_.Fill(3, 0);
}

void GraphicsScreen::SetColours(int background, int palette) {
  background_ = background;
  palette_ = palette;
}

std::uint8_t GraphicsScreen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[y * kWidth + x];
}

void GraphicsScreen::SetViewport(int x1, int y1, int x2, int y2) {
  view_x1_ = x1;
  view_y1_ = y1;
  view_x2_ = x2;
  view_y2_ = y2;
  has_viewport_ = true;
}

void GraphicsScreen::ResetViewport() {
  view_x1_ = 0;
  view_y1_ = 0;
  view_x2_ = kWidth - 1;
  view_y2_ = kHeight - 1;
  has_viewport_ = false;
}

void GraphicsScreen::SetWindow(double wx1, double wy1, double wx2, double wy2, bool y_up) {
  win_x1_ = wx1;
  win_y1_ = wy1;
  win_x2_ = wx2;
  win_y2_ = wy2;
  window_y_up_ = y_up;
  has_window_ = true;
}

void GraphicsScreen::ResetWindow() { has_window_ = false; }

void GraphicsScreen::Clear() {
  for (int y = view_y1_; y <= view_y2_; ++y)
    for (int x = view_x1_; x <= view_x2_; ++x) SetPixel(x, y, 0);
}

void GraphicsScreen::DrawString(std::string_view) {}

void GraphicsScreen::Paint(double, double, int, int) {}

void GraphicsScreen::Line(double, double, double, double, int, LineShape) {}

void GraphicsScreen::Circle(double, double, double, int, std::optional<double>,
                            std::optional<double>, std::optional<double>) {}

void GraphicsScreen::PSet(double x, double y, int colour) {
  const Point2 p = ToPhysical(x, y);
  SetPixel(static_cast<int>(p.x), static_cast<int>(p.y), colour);
}

int GraphicsScreen::Point(double x, double y) const {
  const Point2 p = ToPhysical(x, y);
  return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

GraphicsScreen::Image GraphicsScreen::Get(double, double, double, double) const { return {}; }

void GraphicsScreen::Put(double, double, const Image&) {}

void GraphicsScreen::PutChar(int row, int column, std::uint8_t code) {
  text_grid_.Put(row, column, TextCell{code, 3, 0});
}

void GraphicsScreen::SetPixel(int x, int y, int colour) {
  if (x < view_x1_ || x > view_x2_ || y < view_y1_ || y > view_y2_) return;
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  auto& pixel = pixels_[y * kWidth + x];
  const auto value = static_cast<std::uint8_t>(colour & 3);
  if (pixel == value) return;
  pixel = value;
  ++change_count_;
}

GraphicsScreen::Point2 GraphicsScreen::ToPhysical(double wx, double wy) const {
  return {wx, wy};
}

}  // namespace console
