/*
 * Holds the grid's cells and counts their real changes: filling and scrolling both write through
 * Put, which compares old with new, while a new width replaces the whole grid and is counted
 * separately.
 */
#include "console/text_screen.h"

#include <algorithm>

namespace console {

TextScreen::TextScreen(int columns) : columns_(columns), cells_(kRows * columns) {}

void TextScreen::Reset(int columns, std::uint8_t fg, std::uint8_t bg) {
  if (columns != columns_) {
    columns_ = columns;
    cells_.assign(kRows * columns_, TextCell{});
    ++change_count_;
    // Every row counts as changed, even one whose cells Fill then finds already equal to its
    // blank.
    for (std::uint64_t& count : row_change_counts_) ++count;
  }
  Fill(fg, bg);
}

void TextScreen::Fill(std::uint8_t fg, std::uint8_t bg) { FillRows(1, kRows, fg, bg); }

void TextScreen::FillRows(int first_row, int last_row, std::uint8_t fg, std::uint8_t bg) {
  const TextCell blank{32, fg, bg};
  for (int row = std::max(first_row, 1); row <= std::min(last_row, kRows); ++row) {
    for (int column = 1; column <= columns_; ++column) Put(row, column, blank);
  }
}

const TextCell& TextScreen::At(int row, int column) const {
  // Static, since the caller gets a reference that must outlive the call.
  static const TextCell kOutside{};
  if (row < 1 || row > kRows || column < 1 || column > columns_) return kOutside;
  return cells_[Index(row, column)];
}

void TextScreen::Put(int row, int column, TextCell cell) {
  if (row < 1 || row > kRows || column < 1 || column > columns_) return;
  TextCell& target = cells_[Index(row, column)];
  if (target == cell) return;
  target = cell;
  ++change_count_;
  ++row_change_counts_[row - 1];
}

void TextScreen::ScrollUp(int first_row, int last_row, std::uint8_t fg, std::uint8_t bg) {
  // Top down, so each row is copied before it is overwritten; when first_row equals last_row, only
  // the blanking remains.
  for (int row = first_row; row < last_row; ++row) {
    for (int column = 1; column <= columns_; ++column) Put(row, column, At(row + 1, column));
  }
  FillRows(last_row, last_row, fg, bg);
}

}  // namespace console
