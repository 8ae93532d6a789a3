/*
 * Encodes a Frame as an RGB PNG and puts it in place of the target file only once it is completely
 * written. Encode filters the rows, compresses them into a zlib stream and wraps that in
 * checksummed chunks. WriteFile then finds the real target, writes a temporary file beside it and
 * renames that over the target. Failures travel as text, and an empty string means success.
 */
#include "tools/png/png.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace png {
namespace {

using console::Frame;
namespace fs = std::filesystem;

// Entry n is the CRC of the single byte n worked out bit by bit, lowest bit first, so Crc32 can
// advance a whole byte per lookup.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Inverting on entry and on exit lets an earlier result be passed as `crc` to continue over more
// data; the default 0 starts from all ones.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Keeps a sum of the bytes and a sum of those sums, taking the remainder once per run rather than
// per byte. The single byte 97 gives a = 98 and b = 98, so 0x00620062; empty data gives 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t kModulus = 65521;
  constexpr std::size_t kRunBeforeModulo = 5552;  // the longest run whose sums fit 32 bits
  std::uint32_t a = 1, b = 0;
  for (std::size_t start = 0; start < data.size(); start += kRunBeforeModulo) {
    const std::size_t end = std::min(data.size(), start + kRunBeforeModulo);
    for (std::size_t i = start; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

// Deflate bits, least significant first; Huffman codes are stored most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // `value` must have no bits set at or above `count`, or they would spill into the next field.
  // Fewer than 8 bits remain between calls. Bits(1, 1) then Bits(1, 2) leave binary 011 in the
  // buffer.
  void Bits(std::uint32_t value, int count) {
    buffer_ |= static_cast<std::uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }

  // Reverses the code so that its top bit is written first: 0x30 in 8 bits, 00110000, goes to Bits
  // as 00001100.
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }

  // Pads the last byte with zero bits and does nothing on a byte boundary. It must run before
  // anything is appended to the vector directly, or the leftover bits would be lost.
  void Flush() {
    if (filled_ > 0) Bits(0, 8 - filled_);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// The fixed Huffman code of a literal/length symbol 0-287.
void LiteralLengthSymbol(BitWriter& bits, int symbol) {
  // The four ranges have different code lengths. Symbol 255 becomes 0x190 + 111 = 0x1FF in 9 bits,
  // and 256, the end of block, is seven zero bits.
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + symbol - 280, 8);
  }
}

// Entry i is the shortest length of symbol 257 + i; the extra bits add the offset from it. Length
// 258 has an entry of its own with no extra bits.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The last entry reaches 24577 + 8191 = 32768, exactly the window that Compress searches.
constexpr std::array<int, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& bits, int length, int distance) {
  // The last base not above the length is the one before upper_bound. Length 20 falls under base
  // 19, index 12: symbol 269, then the offset 1 in 2 extra bits.
  const int length_code =
      static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) -
                       kLengthBase.begin()) -
      1;
  LiteralLengthSymbol(bits, 257 + length_code);
  bits.Bits(length - kLengthBase[length_code], kLengthExtra[length_code]);
  const int distance_code =
      static_cast<int>(std::upper_bound(kDistanceBase.begin(), kDistanceBase.end(), distance) -
                       kDistanceBase.begin()) -
      1;
  // The distance code is a Huffman code and goes through Code, while its extra bits are a plain
  // number and go through Bits. Distance 100 is code 13 (base 97) with 3 in 5 bits.
  bits.Code(distance_code, 5);
  bits.Bits(distance - kDistanceBase[distance_code], kDistanceExtra[distance_code]);
}

// A zlib stream of `data`: one deflate block with the fixed Huffman codes, greedy LZ77 matches
// found through a hash of the next three bytes.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data) {
  constexpr int kMinMatch = 3;
  constexpr int kMaxMatch = 258;
  constexpr int kWindow = 32768;
  constexpr int kMaxChain = 64;
  constexpr int kHashBits = 15;

  // The zlib header: deflate with a 32 KiB window. Read as one number, 0x7801 is 30721, a multiple
  // of 31 as the format requires.
  std::vector<std::uint8_t> out{0x78, 0x01};
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed Huffman codes

  const std::size_t size = data.size();
  // `head` holds the latest position for each hash and `previous` links every position to the one
  // before it with the same hash; -1 ends a chain.
  std::vector<int> head(std::size_t{1} << kHashBits, -1);
  std::vector<int> previous(size, -1);
  // Reads three bytes, so callers first check that at + 3 is within the data. The top 15 bits of
  // the wrapped product are the index.
  const auto hash = [&data](std::size_t at) {
    const std::uint32_t v = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  const auto insert = [&](std::size_t at) {
    if (at + kMinMatch > size) return;
    const std::uint32_t h = hash(at);
    previous[at] = head[h];
    head[h] = static_cast<int>(at);
  };

  std::size_t at = 0;
  while (at < size) {
    int best_length = 0;
    int best_distance = 0;
    if (at + kMinMatch <= size) {
      const std::size_t limit = std::min<std::size_t>(kMaxMatch, size - at);
      int candidate = head[hash(at)];
      // Candidates run from nearest to farthest, so the first one beyond the window ends the
      // search, and the strict comparison below keeps the nearest of equally long matches. The
      // chain limit bounds the work on repetitive data.
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const int distance = static_cast<int>(at) - candidate;
        if (distance > kWindow) break;
        // Bytes are compared from the start because different triples can share a hash. A match
        // may run into the current position: "aaaaa" becomes one literal and a match of length 4
        // at distance 1.
        std::size_t length = 0;
        while (length < limit && data[candidate + length] == data[at + length]) ++length;
        if (static_cast<int>(length) > best_length) {
          best_length = static_cast<int>(length);
          best_distance = distance;
          if (length == limit) break;
        }
        candidate = previous[candidate];
      }
    }
    if (best_length >= kMinMatch) {
      Match(bits, best_length, best_distance);
      // Every covered position is entered, so later matches can start inside this one. Inserting
      // only after the search keeps a position from finding itself at distance 0.
      for (int i = 0; i < best_length; ++i) insert(at + i);
      at += best_length;
    } else {
      LiteralLengthSymbol(bits, data[at]);
      insert(at);
      ++at;
    }
  }
  LiteralLengthSymbol(bits, 256);  // end of block
  bits.Flush();

  // The checksum covers the uncompressed bytes and is stored high byte first, outside the bit
  // stream.
  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& body) {
  // The length counts the body alone, while the checksum covers type and body; `type_at` is taken
  // after the length for that reason.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(out.data() + type_at, out.size() - type_at));
}

// The image rows with their filter bytes: "up" (2) for a row equal to the one above, else none.
std::vector<std::uint8_t> FilteredRows(const Frame& frame) {
  const std::size_t row_bytes = static_cast<std::size_t>(frame.width) * 3;
  std::vector<std::uint8_t> rows;
  rows.reserve((row_bytes + 1) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
    // Under the "up" filter a repeated row is stored as differences, all zero, which compress into
    // long matches. The first row has nothing above it to compare with.
    const bool same_as_above = y > 0 && std::equal(row, row + frame.width, row - frame.width);
    rows.push_back(same_as_above ? 2 : 0);
    for (int x = 0; x < frame.width; ++x) {
      if (same_as_above) {
        rows.insert(rows.end(), {0, 0, 0});
      } else {
        rows.push_back(static_cast<std::uint8_t>(row[x] >> 16));
        rows.push_back(static_cast<std::uint8_t>(row[x] >> 8));
        rows.push_back(static_cast<std::uint8_t>(row[x]));
      }
    }
  }
  return rows;
}

// The file that a picture written to `path` replaces or creates: a link's final target.
std::string ResolveTarget(const std::string& path, fs::path& target) {
  // Following a link here makes the later rename replace the file it points to, not the link
  // itself.
  std::error_code error;
  target = path;
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error) return "a link to no file";
  }
  const fs::file_status status = fs::status(target, error);
  // A missing file is fine, since the rename will create it.
  if (error && error != std::errc::no_such_file_or_directory) return error.message();
  if (fs::exists(status) && !fs::is_regular_file(status)) return "not a regular file";
  return {};
}

// A new temporary file beside the target, never one that is already there (a leftover, a link).
std::FILE* CreateTemporary(const fs::path& target, fs::path& temporary) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = target;
    temporary += ".partial" + (attempt == 0 ? std::string() : std::to_string(attempt));
    // The "x" mode makes fopen fail if the name exists. Only that failure tries the next name
    // (".partial", ".partial1", up to ".partial99"); other errors leave errno for the caller to
    // report.
    if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::vector<std::uint8_t> Encode(const Frame& frame) {
  // An empty result marks a frame with no area or with a pixel count that does not match its size;
  // WriteFile relies on it.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
    return {};
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(frame.width));
  Put32(header, static_cast<std::uint32_t>(frame.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, filters, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Compress(FilteredRows(frame)));
  Chunk(png, "IEND", {});
  return png;
}

std::string WriteFile(const std::string& path, const Frame& frame) {
  const std::vector<std::uint8_t> png = Encode(frame);
  if (png.empty()) return "a picture without pixels";
  fs::path target;
  if (std::string refused = ResolveTarget(path, target); !refused.empty()) return refused;
  fs::path temporary;
  std::FILE* file = CreateTemporary(target, temporary);
  if (file == nullptr) return ErrnoText();
  // Flushing brings out write errors while the old target is still untouched.
  const bool written =
      std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  // The text is taken before fclose, which may change errno. The file is closed in either case,
  // and the first failure is the one kept.
  std::string failure = written ? std::string() : ErrnoText();
  if (std::fclose(file) != 0 && failure.empty()) failure = ErrnoText();
  std::error_code error;
  if (failure.empty()) {
    fs::rename(temporary, target, error);
    if (error) failure = error.message();
  }
  // Any failure, including a failed rename, removes the temporary file; an error from the removal
  // itself does not replace the message.
  if (!failure.empty()) fs::remove(temporary, error);
  return failure;
}

}  // namespace png
