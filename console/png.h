// PNG files of frames: 8-bit RGB, compressed with the standard library alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"

namespace console {

// The whole PNG file for the frame; empty when the frame has no pixels or its pixel count does
// not match its size.
std::vector<std::uint8_t> EncodePng(const Frame& frame);

// Writes the frame to `path` through a temporary file renamed into place, so that a failure
// (reported as false) never leaves a partial file under that name.
bool WritePng(const std::string& path, const Frame& frame);

}  // namespace console
