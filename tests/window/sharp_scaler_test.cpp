/*
 * Checks the picture scaler against a floating-point reference that computes each target pixel
 * straight from the definition. Random pictures go through both, and the results may differ only
 * by a small rounding error per channel. Further tests compare the scaler with itself, where the
 * pixels must be equal: a reused object against a new one, and a partial redraw against a full
 * one. The last test looks at SharpAxis alone, which gives a source index and a weight for each
 * target pixel along one direction.
 */
#include "console/window/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace console::window {
namespace {

// The scaling as it is defined: enlarge by the smallest whole numbers that reach the target size,
// with nearest-neighbour sampling, then sample that picture linearly at each target pixel centre.
std::vector<std::uint32_t> Reference(const std::vector<std::uint32_t>& source, int source_width,
                                     int source_height, int target_width, int target_height) {
  // Rounds the division up, so the enlarged picture is never smaller than the target. From 8 to 19
  // pixels the factor is (19 + 7) / 8 = 3 and the enlarged width 24; from 10 to 7 it is 1.
  const int factor_x = std::max(1, (target_width + source_width - 1) / source_width);
  const int factor_y = std::max(1, (target_height + source_height - 1) / source_height);
  const int enlarged_width = source_width * factor_x;
  const int enlarged_height = source_height * factor_y;
  // Reads one channel of the enlarged picture without storing that picture: dividing by the factor
  // finds the source pixel. The clamp is needed because the callers ask for x0 + 1 and y0 + 1,
  // which lie past the edge at the last pixel.
  auto enlarged = [&](int x, int y, int shift) {
    x = std::clamp(x, 0, enlarged_width - 1);
    y = std::clamp(y, 0, enlarged_height - 1);
    return static_cast<double>(
        (source[static_cast<std::size_t>(y / factor_y) * source_width + x / factor_x] >> shift) &
        0xFF);
  };
  std::vector<std::uint32_t> target;
  for (int ty = 0; ty < target_height; ++ty) {
    const double y = std::max(0.0, (ty + 0.5) * enlarged_height / target_height - 0.5);
    for (int tx = 0; tx < target_width; ++tx) {
      // From 8 to 19, target pixel 1 lands at 1.5 * 24 / 19 - 0.5 = 1.39, between enlarged pixels
      // 1 and 2, which both show source pixel 0, so it stays pure. Pixel 2 lands at 2.66, between
      // 2 and 3, and mixes source pixels 0 and 1.
      const double x = std::max(0.0, (tx + 0.5) * enlarged_width / target_width - 0.5);
      const int x0 = static_cast<int>(x);
      const int y0 = static_cast<int>(y);
      const double fx = x - x0;
      const double fy = y - y0;
      std::uint32_t colour = 0;
      for (int shift : {0, 8, 16}) {
        const double top = enlarged(x0, y0, shift) * (1 - fx) + enlarged(x0 + 1, y0, shift) * fx;
        const double bottom =
            enlarged(x0, y0 + 1, shift) * (1 - fx) + enlarged(x0 + 1, y0 + 1, shift) * fx;
        // A weighted mean of bytes stays within 0 to 255, so no channel spills into the next.
        colour |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
      }
      target.push_back(colour);
    }
  }
  return target;
}

// The fixed seed gives the same picture in each run, so a failure can be repeated. The top byte
// stays zero.
std::vector<std::uint32_t> RandomPicture(int width, int height) {
  std::mt19937 random(7);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * height);
  for (std::uint32_t& pixel : picture) pixel = random() & 0xFFFFFF;
  return picture;
}

// Compares channel by channel, since whole values mislead: 0x0100 and 0x00FF differ by 1 as
// numbers but by 255 in the lowest channel.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

TEST(SharpScaler, MatchesNearestEnlargementFollowedBySmoothReduction) {
  struct Case {
    int source_width, source_height, target_width, target_height;
  };
  const Case cases[] = {
      {8, 5, 16, 10},  // whole numbers: plain nearest-neighbour
      {8, 5, 19, 13},  // the enlargement is reduced in both directions
      {8, 5, 8, 6},    // 400 rows shown as 480
      {10, 6, 7, 4},   // smaller than the source: plain smooth reduction
      {640, 400, 1310, 982},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> source = RandomPicture(c.source_width, c.source_height);
    const std::vector<std::uint32_t> expected =
        Reference(source, c.source_width, c.source_height, c.target_width, c.target_height);
    // Rows wider than the picture, as a texture may have them; the rest must stay untouched.
    const int pitch = c.target_width + 3;
    // The top byte is not zero, so this mark differs from every colour in the source and the
    // reference.
    constexpr std::uint32_t kUntouched = 0xAB000000;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * c.target_height,
                                      kUntouched);
    SharpScaler scaler;
    scaler.Scale(source.data(), c.source_width, c.source_height, target.data(), pitch,
                 c.target_width, c.target_height);
    int worst = 0;
    for (int y = 0; y < c.target_height; ++y) {
      for (int x = 0; x < c.target_width; ++x) {
        worst = std::max(worst, LargestChannelDifference(
                                    target[static_cast<std::size_t>(y) * pitch + x],
                                    expected[static_cast<std::size_t>(y) * c.target_width + x]));
      }
      for (int x = c.target_width; x < pitch; ++x) {
        ASSERT_EQ(target[static_cast<std::size_t>(y) * pitch + x], kUntouched);
      }
    }
    // Weights in 256ths and two roundings: within 2 of 255 per channel.
    EXPECT_LE(worst, 2) << c.source_width << "x" << c.source_height << " to " << c.target_width
                        << "x" << c.target_height;
  }
}

// Both sizes use the same source, so anything kept from the 19 by 13 run and wrongly used again
// would show in the 30 by 21 one.
TEST(SharpScaler, GivesTheSameResultWhenReusedForAnotherSize) {
  const std::vector<std::uint32_t> source = RandomPicture(8, 5);
  SharpScaler reused;
  std::vector<std::uint32_t> first(19 * 13);
  reused.Scale(source.data(), 8, 5, first.data(), 19, 19, 13);
  std::vector<std::uint32_t> again(30 * 21);
  reused.Scale(source.data(), 8, 5, again.data(), 30, 30, 21);
  std::vector<std::uint32_t> fresh(30 * 21);
  SharpScaler().Scale(source.data(), 8, 5, fresh.data(), 30, 30, 21);
  EXPECT_EQ(again, fresh);
}

TEST(SharpScaler, RescalingTheRowsThatShowAChangeGivesTheWholeNewPicture) {
  constexpr int kWidth = 64, kHeight = 40, kTargetWidth = 131, kTargetHeight = 98;
  std::vector<std::uint32_t> picture = RandomPicture(kWidth, kHeight);
  SharpScaler scaler;
  std::vector<std::uint32_t> shown(kTargetWidth * kTargetHeight);
  scaler.Scale(picture.data(), kWidth, kHeight, shown.data(), kTargetWidth, kTargetWidth,
               kTargetHeight);

  // Two separate bands change, as two blinking lines would.
  std::vector<bool> changed(kHeight, false);
  // Flipping all the bits turns each channel v into 255 - v, which never equals v, so every pixel
  // of these rows changes.
  for (int row : {3, 4, 5, 30}) {
    changed[static_cast<std::size_t>(row)] = true;
    for (int x = 0; x < kWidth; ++x)
      picture[static_cast<std::size_t>(row) * kWidth + x] ^= 0xFFFFFF;
  }
  // Rows 3 to 5 must join into one run and row 30 form another.
  const std::vector<RowRun> runs = scaler.RowsShowing(changed, kTargetHeight);
  ASSERT_EQ(runs.size(), 2u);
  for (const RowRun& run : runs) {
    // The source pointer stays at the start of the whole picture, while the target pointer must
    // already stand at the run's first row.
    scaler.ScaleRows(picture.data(), kWidth, kHeight, shown.data() + run.first * kTargetWidth,
                     kTargetWidth, kTargetWidth, kTargetHeight, run);
  }
  std::vector<std::uint32_t> whole(kTargetWidth * kTargetHeight);
  SharpScaler().Scale(picture.data(), kWidth, kHeight, whole.data(), kTargetWidth, kTargetWidth,
                      kTargetHeight);
  // Rows outside the runs still hold the first scaling, so a run that is too short leaves old
  // colours here.
  EXPECT_EQ(shown, whole);
  // Only the rows near the change were redone: about 2.45 target rows per source row.
  int redone = 0;
  for (const RowRun& run : runs) redone += run.count;
  // Allows three target rows for each of the four changed rows and two more for borders: 14 of 98.
  EXPECT_LE(redone, 4 * 3 + 2);
}

TEST(SharpAxis, KeepsEveryPicturePixelSharpAndEven) {
  struct Case {
    int source_px, target_px;
  };
  // The window's sizes: 400 rows as 480, 960, 982 and 1848; 640 columns as 640, 1280, 1310.
  const Case cases[] = {{400, 480}, {400, 960},  {400, 982}, {400, 1848},
                        {640, 640}, {640, 1280}, {640, 1310}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source_px << " to " << c.target_px);
    const std::vector<AxisSample> samples = SharpAxis(c.source_px, c.target_px);
    ASSERT_EQ(static_cast<int>(samples.size()), c.target_px);
    std::vector<int> pure(static_cast<std::size_t>(c.source_px), 0);
    int previous_index = 0;
    // No index is -1, so the first mixed sample passes. As indexes never go back, comparing with
    // the last mixed one finds every repeat.
    int previous_mixed_index = -1;
    for (const AxisSample& sample : samples) {
      ASSERT_GE(sample.index, previous_index) << "samples go forwards";
      ASSERT_LT(sample.index, c.source_px);
      ASSERT_GE(sample.weight, 0);
      ASSERT_LT(sample.weight, 256);
      if (sample.weight == 0) {
        ++pure[static_cast<std::size_t>(sample.index)];
      } else {
        ASSERT_NE(sample.index, previous_mixed_index)
            << "at most one mixed pixel where two pixels meet";
        previous_mixed_index = sample.index;
      }
      previous_index = sample.index;
    }
    // Every picture pixel is shown unmixed on about as many target pixels as its share.
    const double share = static_cast<double>(c.target_px) / c.source_px;
    const auto [fewest, most] = std::minmax_element(pure.begin(), pure.end());
    // From 400 to 982 the share is 2.455, so each source pixel must have 1 to 3 unmixed target
    // pixels; mixed ones are not counted.
    EXPECT_GE(*fewest, static_cast<int>(std::floor(share)) - 1);
    EXPECT_LE(*most, static_cast<int>(std::ceil(share)));
  }
}

}  // namespace
}  // namespace console::window
