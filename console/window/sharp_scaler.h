// Scales the 640x400 picture to any size so that it stays crisp: as if it were first enlarged by
// whole numbers with nearest-neighbour sampling (to at least the target size) and then reduced
// smoothly. Every picture pixel keeps an even size; only the window pixels where two picture
// pixels meet are mixed. Plain code, no SDL.
#pragma once

#include <cstdint>
#include <vector>

namespace console::window {

// Where one target pixel takes its colour along an axis: source pixel `index`, mixed with pixel
// index + 1 by weight/256 (0 for none).
struct AxisSample {
  int index = 0;
  int weight = 0;
  bool operator==(const AxisSample&) const = default;
};

std::vector<AxisSample> SharpAxis(int source_px, int target_px);

// Target rows first .. first + count - 1.
struct RowRun {
  int first = 0;
  int count = 0;
  bool operator==(const RowRun&) const = default;
};

class SharpScaler {
 public:
  // Scales `source` (0x00RRGGBB, row by row) into `target`, whose rows are `target_pitch_px`
  // pixels apart. Sizes must be at least 1.
  void Scale(const std::uint32_t* source, int source_width, int source_height,
             std::uint32_t* target, int target_pitch_px, int target_width, int target_height);
  // The same for the target rows of `rows` only; `target` points at the first of them.
  void ScaleRows(const std::uint32_t* source, int source_width, int source_height,
                 std::uint32_t* target, int target_pitch_px, int target_width, int target_height,
                 RowRun rows);

  // The target rows that show any of the source rows marked in `changed` (one flag per source
  // row), as runs from top to bottom.
  std::vector<RowRun> RowsShowing(const std::vector<bool>& changed, int target_height);

 private:
  void Prepare(int source_width, int source_height, int target_width, int target_height);
  // Source row `row` scaled to the target width, made once per ScaleRows call.
  const std::uint32_t* ScaledRow(const std::uint32_t* source, int row);

  int source_width_ = 0;
  int source_height_ = 0;
  int target_width_ = 0;
  int target_height_ = 0;
  std::vector<AxisSample> columns_;
  std::vector<AxisSample> rows_;
  std::vector<std::uint32_t> scaled_rows_;  // source_height_ rows of target_width_ pixels
  std::vector<bool> row_ready_;
};

}  // namespace console::window
