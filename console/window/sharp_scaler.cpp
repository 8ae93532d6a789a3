/*
 * Scales a picture by working out, for each axis, which source pixel or pair of neighbours every
 * target pixel shows, and then applying those samples. ScaleRows calls Prepare first, which
 * refreshes the samples and marks all scaled rows as stale; it then builds each target row from
 * one or two source rows already scaled to the target width. RowsShowing uses the same row samples
 * to tell which target rows a change touches, so its runs can be handed to ScaleRows. The object
 * caches sizes, samples and rows between calls, so calls on one object must not overlap.
 */
#include "console/window/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace console::window {

namespace {

constexpr int kWeightOne = 256;

// Mixes two 0x00RRGGBB colours, b by weight/256.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  const auto keep = static_cast<std::uint32_t>(kWeightOne - weight);
  const auto take = static_cast<std::uint32_t>(weight);
  // Red and blue share one multiplication: the weights add up to 256, so blue's product stays
  // below bit 16 and red's fits in 32 bits. The masks on return remove the fraction bits. Mixing
  // blue 0 with 255 at weight 64 gives 63.
  const std::uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * take) >> 8;
  const std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * take) >> 8;
  return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

// Both sizes must be at least 1, as each is used as a divisor. For 2 source and 3 target pixels
// the factor is 2 and the enlarged size 4; the positions 0.17, 1.5 and 2.83 give the samples {0,
// 0}, {0, 128} and {1, 0}, so only the middle pixel is mixed.
std::vector<AxisSample> SharpAxis(int source_px, int target_px) {
  // The whole-number enlargement: the smallest that is not below the target size.
  const int factor = std::max(1, (target_px + source_px - 1) / source_px);
  const int enlarged_px = source_px * factor;
  std::vector<AxisSample> samples(static_cast<std::size_t>(target_px));
  for (int target = 0; target < target_px; ++target) {
    // Linear sampling of the enlarged picture at the target pixel's centre.
    const double position = std::clamp((target + 0.5) * enlarged_px / target_px - 0.5, 0.0,
                                       static_cast<double>(enlarged_px - 1));
    const int first = static_cast<int>(std::floor(position));
    // At the last enlarged pixel both neighbours are the same one, so the weight becomes 0 below.
    // A sample with a weight therefore always has a source pixel at index + 1.
    const int second = std::min(first + 1, enlarged_px - 1);
    const int weight = static_cast<int>(std::lround((position - first) * kWeightOne));
    const int first_source = first / factor;
    const int second_source = second / factor;
    AxisSample& sample = samples[static_cast<std::size_t>(target)];
    if (second_source == first_source || weight == 0) {
      sample = {first_source, 0};
    } else if (weight == kWeightOne) {
      // Rounding reached the full weight, so the second pixel is taken alone and can be copied
      // without mixing.
      sample = {second_source, 0};
    } else {
      sample = {first_source, weight};  // where two source pixels meet
    }
  }
  return samples;
}

void SharpScaler::Prepare(int source_width, int source_height, int target_width,
                          int target_height) {
  // Each axis is recomputed only when its own sizes change; the comparisons must come before the
  // new sizes are stored.
  if (source_width != source_width_ || target_width != target_width_) {
    columns_ = SharpAxis(source_width, target_width);
  }
  if (source_height != source_height_ || target_height != target_height_) {
    rows_ = SharpAxis(source_height, target_height);
  }
  source_width_ = source_width;
  source_height_ = source_height;
  target_width_ = target_width;
  target_height_ = target_height;
  scaled_rows_.resize(static_cast<std::size_t>(source_height) * target_width);
  // Cleared on every call, even at unchanged sizes, because the source pixels may be different.
  row_ready_.assign(static_cast<std::size_t>(source_height), false);
}

// Neighbouring target rows often need the same source row, so the result is kept. The buffer is
// not resized here, so a pointer returned earlier in the same ScaleRows call stays valid.
const std::uint32_t* SharpScaler::ScaledRow(const std::uint32_t* source, int row) {
  std::uint32_t* scaled = scaled_rows_.data() + static_cast<std::size_t>(row) * target_width_;
  if (row_ready_[static_cast<std::size_t>(row)]) return scaled;
  const std::uint32_t* line = source + static_cast<std::size_t>(row) * source_width_;
  for (int x = 0; x < target_width_; ++x) {
    const AxisSample& column = columns_[static_cast<std::size_t>(x)];
    scaled[x] = column.weight == 0 ? line[column.index]
                                   : Mix(line[column.index], line[column.index + 1], column.weight);
  }
  row_ready_[static_cast<std::size_t>(row)] = true;
  return scaled;
}

void SharpScaler::Scale(const std::uint32_t* source, int source_width, int source_height,
                        std::uint32_t* target, int target_pitch_px, int target_width,
                        int target_height) {
  ScaleRows(source, source_width, source_height, target, target_pitch_px, target_width,
            target_height, {0, target_height});
}

void SharpScaler::ScaleRows(const std::uint32_t* source, int source_width, int source_height,
                            std::uint32_t* target, int target_pitch_px, int target_width,
                            int target_height, RowRun rows) {
  Prepare(source_width, source_height, target_width, target_height);
  // The run must lie within the target height; it is not checked here.
  for (int y = rows.first; y < rows.first + rows.count; ++y) {
    const AxisSample& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = target + static_cast<std::size_t>(y - rows.first) * target_pitch_px;
    const std::uint32_t* upper = ScaledRow(source, row.index);
    // Copying also keeps the last source row from reaching for a row below it.
    if (row.weight == 0) {
      std::copy_n(upper, target_width, out);
      continue;
    }
    const std::uint32_t* lower = ScaledRow(source, row.index + 1);
    for (int x = 0; x < target_width; ++x) out[x] = Mix(upper[x], lower[x], row.weight);
  }
}

// `changed` needs at least one flag. With 2 source rows on 3 target rows and only the second
// marked, target rows 1 and 2 show it, giving the single run {1, 2}.
std::vector<RowRun> SharpScaler::RowsShowing(const std::vector<bool>& changed, int target_height) {
  const int source_height = static_cast<int>(changed.size());
  if (source_height != source_height_ || target_height != target_height_ || rows_.empty()) {
    rows_ = SharpAxis(source_height, target_height);
    source_height_ = source_height;
    target_height_ = target_height;
  }
  std::vector<RowRun> runs;
  for (int y = 0; y < target_height; ++y) {
    const AxisSample& row = rows_[static_cast<std::size_t>(y)];
    // The weight is tested first because index + 1 may lie past the last flag.
    const bool shows_change = changed[static_cast<std::size_t>(row.index)] ||
                              (row.weight != 0 && changed[static_cast<std::size_t>(row.index) + 1]);
    if (!shows_change) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == y) {
      ++runs.back().count;
    } else {
      runs.push_back({y, 1});
    }
  }
  return runs;
}

}  // namespace console::window
