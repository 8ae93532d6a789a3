// The terminal key decoder: any bytes give the same keys whether they arrive at once or split at
// any points, and every byte held back is finished by its deadline.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/terminal/key_decoder.h"
#include "fuzz/check.h"

namespace {

// Feeds the bytes in pieces of the given lengths (the rest in one piece), all at time 0, then lets
// each deadline pass in turn, as a backend does; returns the keys and clicks in order.
std::vector<console::Input> Decode(std::string_view bytes, const std::vector<std::size_t>& pieces) {
  const std::size_t total = bytes.size();
  console::terminal::KeyDecoder decoder;
  decoder.ShowGrid({true, 0, 0, 80, 25, 2}, 40);  // a 40-column screen on 80 x 25
  console::KeyBuffer buffer;
  for (std::size_t piece : pieces) {
    if (bytes.empty()) break;
    const std::string_view part = bytes.substr(0, piece);
    decoder.Feed(part, 0, buffer);
    bytes.remove_prefix(part.size());
    decoder.TakeMousePosition();
  }
  decoder.Feed(bytes, 0, buffer);
  // Each deadline finishes at least one byte held back.
  double now_s = 0;
  for (std::size_t turns = 0; const auto deadline = decoder.deadline_s(); ++turns) {
    Check(*deadline > now_s && turns <= total);
    now_s = *deadline;
    decoder.Expire(now_s, buffer);
  }
  std::vector<console::Input> keys;
  for (console::Input input = buffer.Pop(); input; input = buffer.Pop()) {
    if (const std::optional<console::Click> click = input.click()) {
      Check(click->row >= 1 && click->row <= 25 && click->column >= 1 && click->column <= 40);
    }
    keys.push_back(input);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte seeds the lengths of the pieces: 1 to 8 bytes each.
  std::vector<std::size_t> pieces;
  std::uint32_t seed = data[0] * 2654435761u + 1;
  for (std::size_t total = 0; total < size; total += pieces.back()) {
    seed = seed * 1664525u + 1013904223u;
    pieces.push_back(1 + (seed >> 24) % 8);
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Check(Decode(bytes, {}) == Decode(bytes, pieces));
  return 0;
}
