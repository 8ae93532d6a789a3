// PNG files of frames: 8-bit RGB, compressed with the standard library alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"

namespace png {

// The whole PNG file for the frame; empty when the frame has no pixels or its pixel count does
// not match its size.
std::vector<std::uint8_t> Encode(const console::Frame& frame);

// Writes the frame to `path` through a temporary file renamed into place, so that a failure never
// leaves a partial file under that name. Only a regular file is replaced; a link is written
// through to the file it names. Returns what went wrong, or an empty string once the file is in
// place.
std::string WriteFile(const std::string& path, const console::Frame& frame);

}  // namespace png
