// PNG files of frames: the file structure, the compressed pixels decoded back, and writing
// files without ever leaving a partial one under the name or replacing what is not a file.
#include "tools/png/png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/frame.h"
#include "tests/support/scratch_directory.h"

namespace png {
namespace {

using console::Display;
using console::Frame;
using console::TextCell;

namespace fs = std::filesystem;

// Reads four bytes, highest first: 0, 0, 1, 44 give 300. A read past the end throws, which Decode
// turns into a test failure.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& data, std::size_t at) {
  if (at + 4 > data.size()) throw std::runtime_error("truncated");
  return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
         (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
}

// Bit by bit, as the PNG standard defines it (the writer uses a table).
std::uint32_t ReferenceCrc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in only when a 1 is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Two running sums modulo 65521, the second adding up the first. The first starts at 1, so a
// single byte 5 gives a = 6 and b = 6, hence 0x00060006, and empty data gives 1.
std::uint32_t ReferenceAdler32(const std::vector<std::uint8_t>& data) {
  std::uint64_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return static_cast<std::uint32_t>((b << 16) | a);
}

// A deflate decoder for stored blocks and blocks with the fixed Huffman codes.
class Inflater {
 public:
  explicit Inflater(const std::vector<std::uint8_t>& data, std::size_t start)
      : data_(data), at_(start) {}

  // Decodes block after block until one carries the final-block bit. Blocks with dynamic Huffman
  // codes (type 2) are refused, so an encoder that starts to emit them needs a larger decoder
  // here.
  std::vector<std::uint8_t> Run() {
    bool last = false;
    while (!last) {
      last = Bits(1) == 1;
      const int type = static_cast<int>(Bits(2));
      if (type == 0) {
        Stored();
      } else if (type == 1) {
        Fixed();
      } else {
        throw std::runtime_error("unexpected block type " + std::to_string(type));
      }
    }
    return out_;
  }

  // The byte after the deflate data.
  std::size_t end() const { return at_ + (bit_ > 0 ? 1 : 0); }

 private:
  // Takes bits from the low end of each byte, the first one read becoming the lowest of the
  // result. From a byte 0x03, Bits(1) gives 1 and then Bits(2) gives 1: a final block with fixed
  // codes. A count of 0 reads nothing and returns 0, which the symbols without extra bits rely on.
  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (at_ >= data_.size()) throw std::runtime_error("deflate data runs out");
      value |= ((data_[at_] >> bit_) & 1u) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    return value;
  }

  // A Huffman code of `length` bits, most significant bit first.
  std::uint32_t Code(int length) {
    std::uint32_t value = 0;
    // The first bit read ends up highest, the reverse of Bits: the bits 1, 1, 0 give 6 here, but 3
    // from Bits(3).
    for (int i = 0; i < length; ++i) value = (value << 1) | Bits(1);
    return value;
  }

  void Stored() {
    // A stored block continues at a byte boundary, so the rest of a partly read byte is skipped.
    if (bit_ > 0) {
      bit_ = 0;
      ++at_;
    }
    // Length and complement are stored low byte first: a length of 5 comes with 0xFFFA. Reading
    // past the end makes at() throw, which Decode catches as well.
    const std::uint32_t length = data_.at(at_) | (data_.at(at_ + 1) << 8);
    const std::uint32_t complement = data_.at(at_ + 2) | (data_.at(at_ + 3) << 8);
    if ((length ^ 0xFFFF) != complement) throw std::runtime_error("bad stored length");
    at_ += 4;
    if (at_ + length > data_.size()) throw std::runtime_error("stored block runs out");
    out_.insert(out_.end(), data_.begin() + at_, data_.begin() + at_ + length);
    at_ += length;
  }

  // The fixed codes are 7, 8 or 9 bits long, so the code is read in steps until it falls in a
  // range of its length. For 'A' the first seven bits are 0x38, above 0x17; one more bit gives
  // 0x71, and 0x71 - 0x30 = 65.
  int FixedLiteralLength() {
    std::uint32_t code = Code(7);
    if (code <= 0x17) return 256 + static_cast<int>(code);
    code = (code << 1) | Bits(1);
    if (code >= 0x30 && code <= 0xBF) return static_cast<int>(code - 0x30);
    if (code >= 0xC0 && code <= 0xC7) return 280 + static_cast<int>(code - 0xC0);
    // What remains are eight bits from 0xC8 up; with the ninth they run from 0x190 to 0x1FF, the
    // literals 144 to 255.
    code = (code << 1) | Bits(1);
    return 144 + static_cast<int>(code - 0x190);
  }

  void Fixed() {
    // Both pairs of tables give a base value and the number of extra bits to add. Length symbol
    // 266 has index 9: base 13 and one extra bit, so a length of 13 or 14.
    static constexpr int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistanceBase[] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int symbol = FixedLiteralLength();
      if (symbol < 256) {
        out_.push_back(static_cast<std::uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return;
      // The fixed code can also spell 286 and 287, which have no entry in the length tables.
      if (symbol > 285) throw std::runtime_error("bad length symbol");
      const int length =
          kLengthBase[symbol - 257] + static_cast<int>(Bits(kLengthExtra[symbol - 257]));
      const auto distance_code = static_cast<int>(Code(5));
      // Five bits reach 31, but the distance tables end at index 29.
      if (distance_code > 29) throw std::runtime_error("bad distance symbol");
      const int distance =
          kDistanceBase[distance_code] + static_cast<int>(Bits(kDistanceExtra[distance_code]));
      if (distance > static_cast<int>(out_.size())) throw std::runtime_error("distance too far");
      // Copying byte by byte matters when the length exceeds the distance, since the source then
      // includes bytes just written: after "abc", distance 3 and length 6 append "abcabc".
      for (int i = 0; i < length; ++i) out_.push_back(out_[out_.size() - distance]);
    }
  }

  // A reference, so the vector given to the constructor must outlive the decoder.
  const std::vector<std::uint8_t>& data_;
  std::size_t at_ = 0;
  // Bits already used of the byte at at_, from 0 to 7; Bits moves to the next byte once it reaches
  // 8.
  int bit_ = 0;
  std::vector<std::uint8_t> out_;
};

struct DecodedPng {
  std::vector<std::string> chunk_types;
  Frame frame;
};

// Checks the file structure (signature, chunk CRCs, IHDR, zlib header and Adler-32) and decodes
// the pixels; any fault is a test failure and an empty result.
DecodedPng Decode(const std::vector<std::uint8_t>& png) {
  DecodedPng decoded;
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return {};
  }
  // Image data may be split over several IDAT chunks, whose bodies form one zlib stream when
  // joined.
  std::vector<std::uint8_t> idat;
  int width = 0, height = 0;
  try {
    for (std::size_t at = 8; at < png.size();) {
      const std::uint32_t length = BigEndian32(png, at);
      // Twelve bytes surround each body: length, type and CRC, four each.
      if (at + 12 + length > png.size()) throw std::runtime_error("chunk runs out");
      const std::string type(png.begin() + at + 4, png.begin() + at + 8);
      const std::uint8_t* body = png.data() + at + 8;
      // The CRC covers the type and the body but not the length field, hence the start at + 4 and
      // the size length + 4.
      EXPECT_EQ(BigEndian32(png, at + 8 + length), ReferenceCrc32(png.data() + at + 4, length + 4))
          << "CRC of " << type;
      if (type == "IHDR") {
        EXPECT_EQ(length, 13u);
        // The length check above does not stop the decoding, but a header under eight bytes makes
        // BigEndian32 throw before the iterator below steps past its end.
        const std::vector<std::uint8_t> header(body, body + length);
        width = static_cast<int>(BigEndian32(header, 0));
        height = static_cast<int>(BigEndian32(header, 4));
        EXPECT_EQ(std::vector<std::uint8_t>(header.begin() + 8, header.end()),
                  (std::vector<std::uint8_t>{8, 2, 0, 0, 0}))
            << "8-bit RGB, deflate, no interlace";
      } else if (type == "IDAT") {
        idat.insert(idat.end(), body, body + length);
      }
      decoded.chunk_types.push_back(type);
      at += 12 + length;
    }
    // Two bytes of zlib header and four of Adler-32 are the least a stream needs; the fixed
    // indexes below depend on it.
    if (idat.size() < 6) throw std::runtime_error("no image data");
    EXPECT_EQ(idat[0] & 0x0F, 8) << "deflate";
    // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x78 0x01 is
    // 30721 = 31 * 991.
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0) << "zlib header check";
    EXPECT_EQ(idat[1] & 0x20, 0) << "no preset dictionary";
    Inflater inflater(idat, 2);
    const std::vector<std::uint8_t> rows = inflater.Run();
    EXPECT_EQ(inflater.end() + 4, idat.size()) << "Adler-32 follows the deflate data";
    EXPECT_EQ(BigEndian32(idat, idat.size() - 4), ReferenceAdler32(rows));

    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    // One filter byte precedes the pixels of each row, so a 7 by 5 picture has (21 + 1) * 5 = 110
    // bytes.
    if (rows.size() != (row_bytes + 1) * height) throw std::runtime_error("wrong data size");
    decoded.frame.width = width;
    decoded.frame.height = height;
    // The row above the first one counts as zeros, which lets the filters that look up work there
    // too.
    std::vector<std::uint8_t> previous(row_bytes, 0), current(row_bytes);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = rows.data() + y * (row_bytes + 1);
      for (std::size_t i = 0; i < row_bytes; ++i) {
        // Three bytes back is the same colour channel of the pixel to the left, already decoded in
        // this row; the first pixel has zero there.
        const int left = i >= 3 ? current[i - 3] : 0;
        const int up = previous[i];
        const int up_left = i >= 3 ? previous[i - 3] : 0;
        int predictor = 0;
        switch (row[0]) {
          case 0:
            break;
          case 1:
            predictor = left;
            break;
          case 2:
            predictor = up;
            break;
          case 3:
            predictor = (left + up) / 2;
            break;
          case 4: {
            // The Paeth filter takes the neighbour nearest to left + up - up_left, ties going to
            // left, then up. With left 10, up 20 and up_left 12, p is 18 and the distances are 8,
            // 2 and 6, so up is chosen.
            const int p = left + up - up_left;
            const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
            predictor = (pa <= pb && pa <= pc) ? left : (pb <= pc ? up : up_left);
            break;
          }
          default:
            throw std::runtime_error("bad filter type");
        }
        // The sum wraps modulo 256, as the filters require: 250 with a predictor of 10 gives 4.
        current[i] = static_cast<std::uint8_t>(row[1 + i] + predictor);
      }
      for (int x = 0; x < width; ++x) {
        decoded.frame.pixels.push_back((std::uint32_t{current[3 * x]} << 16) |
                                       (std::uint32_t{current[3 * x + 1]} << 8) |
                                       current[3 * x + 2]);
      }
      // Filters refer to decoded bytes, so the finished row, not the filtered one, serves as the
      // row above.
      previous = current;
    }
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
    return {};
  }
  return decoded;
}

// Builds a repeatable noise picture: the unsigned multiplication wraps and scatters neighbouring
// values, and the mask keeps 24 bits, the part an RGB file can carry back.
Frame MakeFrame(int width, int height) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame.pixels.push_back(static_cast<std::uint32_t>((x * 37 + y * 101) * 2654435761u) &
                             0xFFFFFF);
    }
  }
  return frame;
}

void ExpectRoundTrip(const Frame& frame, const std::string& what) {
  SCOPED_TRACE(what);
  const DecodedPng decoded = Decode(Encode(frame));
  EXPECT_EQ(decoded.chunk_types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(decoded.frame.width, frame.width);
  EXPECT_EQ(decoded.frame.height, frame.height);
  // Comparing inside EXPECT_TRUE keeps a failure to one line instead of a dump of the pixels.
  EXPECT_TRUE(decoded.frame.pixels == frame.pixels) << "decoded pixels differ";
}

TEST(EncodePngTest, DecodesBackToTheFramesPixels) {
  ExpectRoundTrip(MakeFrame(1, 1), "a single pixel");
  ExpectRoundTrip(MakeFrame(7, 5), "noise, no repeats");

  Frame stripes = MakeFrame(300, 40);
  for (int y = 1; y < stripes.height; y += 2) {  // odd rows repeat the row above
    std::copy_n(stripes.pixels.begin() + (y - 1) * stripes.width, stripes.width,
                stripes.pixels.begin() + y * stripes.width);
  }
  ExpectRoundTrip(stripes, "repeated rows");

  Frame flat;
  flat.width = 1000;
  flat.height = 3;
  flat.pixels.assign(3000, 0x123456);
  ExpectRoundTrip(flat, "one colour: long matches");

  Display display;
  display.text.Reset(80, 14, 1);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Rows and columns count from 1. The first value wraps at 256, so the 2000 cells run through
      // all byte values, while the other two go through 0 to 15 and 0 to 7.
      display.text.Put(
          row, column,
          TextCell{static_cast<std::uint8_t>(row * 80 + column),
                   static_cast<std::uint8_t>(column % 16), static_cast<std::uint8_t>(row % 8)});
    }
  }
  Frame screen;
  ComposeBorderedFrame(display, true, screen);
  ExpectRoundTrip(screen, "a full bordered text screen");
}

TEST(EncodePngTest, RefusesAFrameWithoutMatchingPixels) {
  EXPECT_TRUE(Encode(Frame{}).empty());
  Frame short_of_pixels = MakeFrame(4, 4);
  // Leaves 15 pixels for a 4 by 4 frame; the encoder must answer with no bytes at all.
  short_of_pixels.pixels.pop_back();
  EXPECT_TRUE(Encode(short_of_pixels).empty());
}

class WriteFileTest : public ::testing::Test {
 protected:
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string EncodedText(const Frame& frame) {
    const std::vector<std::uint8_t> png = Encode(frame);
    return {png.begin(), png.end()};
  }
  std::vector<std::string> Names() const { return scratch_.Names(); }

  // Must stay declared before directory_, which is initialised from it.
  tutor_test::ScratchDirectory scratch_{"png_test"};
  const fs::path& directory_ = scratch_.path();
  const Frame frame_ = MakeFrame(20, 10);
};

TEST_F(WriteFileTest, WritesTheEncodedFileAndReplacesAnOldOne) {
  const fs::path path = directory_ / "shot.png";
  // The temporary stream closes at the end of the statement, so the old contents are in the file
  // before WriteFile runs.
  std::ofstream(path) << "old contents";
  EXPECT_EQ(WriteFile(path.string(), frame_), "");
  EXPECT_EQ(ReadText(path), EncodedText(frame_));
  // Listing the folder also shows that no temporary file stays behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"shot.png"}));
}

TEST_F(WriteFileTest, ALinkIsWrittenThroughAndStaysALink) {
  fs::create_directory(directory_ / "pictures");
  std::ofstream(directory_ / "pictures" / "real.png") << "old contents";
  fs::create_symlink(directory_ / "pictures" / "real.png", directory_ / "shot.png");
  EXPECT_EQ(WriteFile((directory_ / "shot.png").string(), frame_), "");
  // Renaming a new file over the link would fail here and leave the old contents in real.png.
  EXPECT_TRUE(fs::is_symlink(directory_ / "shot.png"));
  EXPECT_EQ(ReadText(directory_ / "pictures" / "real.png"), EncodedText(frame_));
  EXPECT_EQ(Names(), (std::vector<std::string>{"pictures", "shot.png"}));
}

TEST_F(WriteFileTest, OnlyARegularFileIsEverReplaced) {
  fs::create_directory(directory_ / "folder.png");
  std::ofstream(directory_ / "folder.png" / "inside") << "kept";
  fs::create_symlink(directory_ / "folder.png", directory_ / "to-folder.png");
  fs::create_symlink(directory_ / "nowhere", directory_ / "dangling.png");
  fs::create_symlink("/dev/null", directory_ / "to-device.png");
  const struct {
    fs::path path;
    const char* failure;
  } cases[] = {
      {directory_ / "folder.png", "not a regular file"},
      {directory_ / "to-folder.png", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {directory_ / "to-device.png", "not a regular file"},
      {directory_ / "dangling.png", "a link to no file"},
      {directory_ / "missing" / "shot.png", "No such file or directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFile(c.path.string(), frame_), c.failure) << c.path;
  EXPECT_EQ(ReadText(directory_ / "folder.png" / "inside"), "kept");
  EXPECT_TRUE(fs::is_symlink(directory_ / "to-device.png"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "dangling.png"));
  // Writing through the dangling link would have created its target.
  EXPECT_FALSE(fs::exists(directory_ / "nowhere"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.png", "folder.png", "to-device.png",
                                               "to-folder.png"}));
  EXPECT_EQ(WriteFile((directory_ / "empty.png").string(), Frame{}), "a picture without pixels");
  EXPECT_FALSE(fs::exists(directory_ / "empty.png"));
}

TEST_F(WriteFileTest, AnythingAlreadyUnderTheTemporaryNameIsLeftAlone) {
  // A temporary left by an earlier failure, and a link planted under the next temporary name.
  std::ofstream(directory_ / "shot.png.partial") << "leftover";
  std::ofstream(directory_ / "elsewhere") << "not to be written";
  // The writer has to pass over both taken names; opening this link for writing would change the
  // file it points to.
  fs::create_symlink(directory_ / "elsewhere", directory_ / "shot.png.partial1");
  EXPECT_EQ(WriteFile((directory_ / "shot.png").string(), frame_), "");
  EXPECT_EQ(ReadText(directory_ / "shot.png"), EncodedText(frame_));
  EXPECT_EQ(ReadText(directory_ / "shot.png.partial"), "leftover");
  EXPECT_EQ(ReadText(directory_ / "elsewhere"), "not to be written");
}

TEST_F(WriteFileTest, AWriteThatFailsPartWayKeepsTheOldFile) {
  // A file size limit makes the writes fail part-way, as a full disk does.
  const fs::path path = directory_ / "shot.png";
  std::ofstream(path) << "old contents";
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error that
  // WriteFile can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Signature and IHDR take 8 + 25 = 33 bytes, so the limit falls inside the image data. Only the
  // soft limit is lowered, because an unprivileged process could not raise the hard one again.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string failure = WriteFile(path.string(), MakeFrame(64, 64));
  // The limit and the signal handling apply to the whole process, so both are put back before the
  // checks and before later tests write files.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(failure, "File too large");
  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_EQ(Names(), (std::vector<std::string>{"shot.png"}));
}

}  // namespace
}  // namespace png
