#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace console {

// One character cell: PC character-set code, foreground 0-31 (16 added = blinking), background 0-7.
struct TextCell {
  std::uint8_t code = 32;
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const TextCell&) const = default;
};

// A grid of character cells, 25 rows of 40 or 80 columns, rows and columns counted from 1.
// It keeps a count of real changes so that the console can tell an idle program from a busy one,
// and one for each row, so that a picture kept of the screen is made again only where it changed.
class TextScreen {
 public:
  static constexpr int kRows = 25;

  explicit TextScreen(int columns = 40);

  int columns() const { return columns_; }
  // Resizes to `columns` and fills every cell with a blank in the given colours.
  void Reset(int columns, std::uint8_t fg, std::uint8_t bg);
  // Fills every cell with a blank in the given colours.
  void Fill(std::uint8_t fg, std::uint8_t bg);
  // Blanks the cells of rows first_row..last_row.
  void FillRows(int first_row, int last_row, std::uint8_t fg, std::uint8_t bg);

  const TextCell& At(int row, int column) const;
  // Writes a cell; positions outside the grid are ignored.
  void Put(int row, int column, TextCell cell);
  // Moves rows first_row+1..last_row up by one and blanks last_row.
  void ScrollUp(int first_row, int last_row, std::uint8_t fg, std::uint8_t bg);

  std::uint64_t change_count() const { return change_count_; }
  // The real changes of row `row` (1-25); a new number of columns changes every row.
  std::uint64_t row_change_count(int row) const { return row_change_counts_[row - 1]; }

 private:
  int Index(int row, int column) const { return (row - 1) * columns_ + (column - 1); }

  int columns_ = 40;
  std::vector<TextCell> cells_;
  std::uint64_t change_count_ = 0;
  std::array<std::uint64_t, kRows> row_change_counts_{};
};

}  // namespace console
