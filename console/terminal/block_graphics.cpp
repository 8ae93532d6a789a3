#include "console/terminal/block_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "console/cp437.h"
#include "console/font.h"
#include "console/frame.h"

namespace console::terminal {

namespace {

constexpr int kGridCell_px = 8;
constexpr int kGridColumns = 40;
constexpr int kTextInk = 3;

// Blank text-grid cells next to shown characters that still belong to the same piece of text.
constexpr int kMaxJoinedBlanks = 2;

using Scores = std::array<double, 4>;
using Pixels = std::vector<std::uint8_t>;  // 320x200, row by row

std::uint8_t& PixelAt(Pixels& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * GraphicsScreen::kWidth + x];
}
std::uint8_t PixelAt(const Pixels& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * GraphicsScreen::kWidth + x];
}

Pixels CopyPixels(const GraphicsScreen& graphics) {
  Pixels pixels(static_cast<std::size_t>(GraphicsScreen::kWidth) * GraphicsScreen::kHeight);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x)
      PixelAt(pixels, x, y) = graphics.Pixel(x, y) & 3;
  }
  return pixels;
}

// How much one pixel of each colour counts: the rarer a colour on the screen, the more.
Scores ColourWeights(const Pixels& pixels) {
  std::array<int, 4> counts{};
  for (std::uint8_t pixel : pixels) ++counts[pixel];
  constexpr double kTotal = GraphicsScreen::kWidth * GraphicsScreen::kHeight;
  constexpr double kSmallestShare = 1.0 / 256;
  Scores weights{};
  for (int colour = 0; colour < 4; ++colour) {
    weights[colour] = 1.0 / std::sqrt(std::max(counts[colour] / kTotal, kSmallestShare));
  }
  return weights;
}

// The first source pixel of block `index` of `blocks` over `pixels`; the block ends where the
// next begins, and is at least one pixel.
int BlockStart(int index, int blocks, int pixels) { return index * pixels / blocks; }
int BlockEnd(int index, int blocks, int pixels) {
  return std::max(BlockStart(index + 1, blocks, pixels), BlockStart(index, blocks, pixels) + 1);
}

// Weighted colour scores of every block, block by block.
std::vector<Scores> BlockScores(const Pixels& pixels, int width, int height) {
  const Scores weights = ColourWeights(pixels);
  std::vector<Scores> scores(static_cast<std::size_t>(width) * height);
  for (int by = 0; by < height; ++by) {
    const int y0 = BlockStart(by, height, GraphicsScreen::kHeight);
    const int y1 = BlockEnd(by, height, GraphicsScreen::kHeight);
    for (int bx = 0; bx < width; ++bx) {
      const int x0 = BlockStart(bx, width, GraphicsScreen::kWidth);
      const int x1 = BlockEnd(bx, width, GraphicsScreen::kWidth);
      Scores& block = scores[static_cast<std::size_t>(by) * width + bx];
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
          block[PixelAt(pixels, x, y)] += weights[PixelAt(pixels, x, y)];
      }
    }
  }
  return scores;
}

// The best-scoring colour; ties go to the higher colour, which is seldom the background.
std::uint8_t Best(const Scores& scores) {
  int best = 3;
  for (int colour = 2; colour >= 0; --colour) {
    if (scores[colour] > scores[best]) best = colour;
  }
  return static_cast<std::uint8_t>(best);
}

// The better of two colours by the scores.
std::uint8_t BetterOf(const Scores& scores, std::uint8_t a, std::uint8_t b) {
  return scores[b] > scores[a] ? b : a;
}

// The terminal cells whose centre lies in each 8-pixel band of the text grid: for band k,
// first[k] .. last[k].
struct Bands {
  std::vector<int> first;
  std::vector<int> last;
};

Bands GridBands(int bands, int cells, int pixels) {
  Bands result{std::vector<int>(bands, -1), std::vector<int>(bands, -1)};
  for (int cell = 0; cell < cells; ++cell) {
    const int centre_px = (2 * cell + 1) * pixels / (2 * cells);
    const int band = std::min(centre_px / kGridCell_px, bands - 1);
    if (result.first[band] < 0) result.first[band] = cell;
    result.last[band] = cell;
  }
  return result;
}

enum class GridLook { kPicture, kCharacter, kBlank };

// What a text-grid cell shows: its character (code not blank and the pixels those the character
// left, colour 3 ink on colour 0), a blank (every pixel colour 0), or a piece of the picture.
GridLook LookOf(const GraphicsScreen& graphics, int row, int column) {
  const std::uint8_t code = graphics.text_grid().At(row, column).code;
  const bool blank_code = Cp437ToUnicode(code) == U' ';
  const std::span<const std::uint8_t, 8> glyph = Glyph8x8(code);
  const int left = kGridCell_px * (column - 1);
  const int top = kGridCell_px * (row - 1);
  bool all_background = true;
  bool glyph_intact = !blank_code;
  for (int y = 0; y < kGridCell_px; ++y) {
    for (int x = 0; x < kGridCell_px; ++x) {
      const int pixel = graphics.Pixel(left + x, top + y);
      const int expected = (glyph[y] & (0x80 >> x)) != 0 ? kTextInk : 0;
      all_background = all_background && pixel == 0;
      glyph_intact = glyph_intact && pixel == expected;
    }
  }
  if (glyph_intact) return GridLook::kCharacter;
  return all_background ? GridLook::kBlank : GridLook::kPicture;
}

// Characters of one grid row that read as one piece of text: from the first to the last
// character, with at most kMaxJoinedBlanks blanks in a row between them.
struct TextPiece {
  int row = 0;
  int first_column = 0;
  int last_column = 0;
};

std::vector<TextPiece> FindText(const GraphicsScreen& graphics) {
  std::vector<TextPiece> pieces;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::array<GridLook, kGridColumns + 1> looks{};
    for (int column = 1; column <= kGridColumns; ++column) {
      looks[column] = LookOf(graphics, row, column);
    }
    int column = 1;
    while (column <= kGridColumns) {
      if (looks[column] != GridLook::kCharacter) {
        ++column;
        continue;
      }
      TextPiece piece{row, column, column};
      int next = column + 1;
      while (next <= kGridColumns) {
        int blanks = 0;
        while (next + blanks <= kGridColumns && looks[next + blanks] == GridLook::kBlank) ++blanks;
        if (blanks > kMaxJoinedBlanks || next + blanks > kGridColumns ||
            looks[next + blanks] != GridLook::kCharacter) {
          break;
        }
        piece.last_column = next + blanks;
        next = piece.last_column + 1;
      }
      pieces.push_back(piece);
      column = piece.last_column + 1;
    }
  }
  return pieces;
}

// The picture under the text: the characters' cells as colour 0, so that no trace of their
// letters is left in the blocks around the text drawn on top.
void RemoveText(const std::vector<TextPiece>& pieces, Pixels& pixels) {
  for (const TextPiece& piece : pieces) {
    const int top = kGridCell_px * (piece.row - 1);
    for (int y = top; y < top + kGridCell_px; ++y) {
      for (int x = kGridCell_px * (piece.first_column - 1); x < kGridCell_px * piece.last_column;
           ++x) {
        PixelAt(pixels, x, y) = 0;
      }
    }
  }
}

// The quadrant character whose set quarters are the bits of `quarters`: 1 top left, 2 top
// right, 4 bottom left, 8 bottom right.
char32_t QuadrantGlyph(unsigned quarters) {
  static constexpr std::array<char32_t, 16> kGlyphs{
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
  };
  return kGlyphs[quarters & 15];
}

void DrawBlocks(const Pixels& pixels, const Placement& placement, BlockKind blocks,
                const std::array<std::uint32_t, 4>& rgb, CellPicture& picture) {
  const int across = blocks == BlockKind::kQuadrant ? 2 : 1;
  const int width = placement.columns * across;
  const int height = placement.rows * 2;
  const std::vector<Scores> scores = BlockScores(pixels, width, height);
  const auto score_at = [&](int bx, int by) -> const Scores& {
    return scores[static_cast<std::size_t>(by) * width + bx];
  };
  for (int row = 0; row < placement.rows; ++row) {
    for (int column = 0; column < placement.columns; ++column) {
      Cell& cell = picture.At(placement.top + row, placement.left + column);
      // The cell's quarters (or halves) in the order top left, top right, bottom left, bottom
      // right.
      std::array<const Scores*, 4> parts{};
      for (int part = 0; part < 4; ++part) {
        const int bx = column * across + (across == 2 ? part % 2 : 0);
        parts[part] = &score_at(bx, row * 2 + part / 2);
      }
      // At most two colours per cell: of the parts' own colours, the two that score best over
      // the whole cell. The top-left part's colour is drawn as the foreground.
      Scores total{};
      std::array<bool, 4> present{};
      for (const Scores* part : parts) {
        present[Best(*part)] = true;
        for (int colour = 0; colour < 4; ++colour) total[colour] += (*part)[colour];
      }
      std::array<std::uint8_t, 4> ranked{0, 1, 2, 3};
      std::stable_sort(ranked.begin(), ranked.end(), [&](std::uint8_t a, std::uint8_t b) {
        return present[a] != present[b] ? present[a] : total[a] > total[b];
      });
      std::uint8_t first = BetterOf(*parts[0], ranked[0], ranked[1]);
      std::uint8_t second = first == ranked[0] ? ranked[1] : ranked[0];
      if (!present[second]) second = first;
      unsigned quarters = 0;
      for (std::size_t part = 0; part < parts.size(); ++part) {
        if (BetterOf(*parts[part], first, second) == first) quarters |= 1u << part;
      }
      if (quarters == 15 || first == second) {
        cell = Cell{U' ', rgb[first], rgb[first]};
      } else {
        cell = Cell{QuadrantGlyph(quarters), rgb[first], rgb[second]};
      }
    }
  }
}

void DrawText(const GraphicsScreen& graphics, const std::vector<TextPiece>& pieces,
              const Placement& placement, const std::array<std::uint32_t, 4>& rgb,
              CellPicture& picture) {
  const Bands rows = GridBands(TextScreen::kRows, placement.rows, GraphicsScreen::kHeight);
  const Bands columns = GridBands(kGridColumns, placement.columns, GraphicsScreen::kWidth);
  for (const TextPiece& piece : pieces) {
    const int first_row = rows.first[piece.row - 1];
    const int last_row = rows.last[piece.row - 1];
    const int text_row = (first_row + last_row) / 2;
    // The piece's area is cleared to colour 0 and its letters written from the area's start.
    const int from = columns.first[piece.first_column - 1];
    const int to = columns.last[piece.last_column - 1];
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = from; column <= to; ++column) {
        picture.At(placement.top + row, placement.left + column) =
            Cell{U' ', rgb[kTextInk], rgb[0]};
      }
    }
    for (int grid_column = piece.first_column; grid_column <= piece.last_column; ++grid_column) {
      const std::uint8_t code = graphics.text_grid().At(piece.row, grid_column).code;
      picture.At(placement.top + text_row, placement.left + from + grid_column - piece.first_column)
          .glyph = Cp437ToUnicode(code);
    }
  }
}

}  // namespace

void DrawGraphicsScreen(const GraphicsScreen& graphics, const Placement& placement,
                        BlockKind blocks, CellPicture& picture) {
  const std::vector<TextPiece> text = FindText(graphics);
  Pixels pixels = CopyPixels(graphics);
  RemoveText(text, pixels);
  std::array<std::uint32_t, 4> rgb{};
  for (int colour = 0; colour < 4; ++colour) {
    rgb[colour] = GraphicsColourRgb(graphics.background(), graphics.palette(), colour);
  }
  DrawBlocks(pixels, placement, blocks, rgb, picture);
  DrawText(graphics, text, placement, rgb, picture);
}

}  // namespace console::terminal
