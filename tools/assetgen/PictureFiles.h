#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Bitmap.h"

namespace assetgen {

// Writes the picture as a PNG file at relPath below the writer's root; false (and the
// run marked failed) when it cannot.
bool writePng(AssetWriter& writer, const std::string& relPath, const Bitmap& bitmap);
// Writes the picture's colour as a baseline JPEG of the given quality (1 to 100).
bool writeJpeg(AssetWriter& writer, const std::string& relPath, const Bitmap& bitmap, int quality);

// The picture as the bytes of a PNG file (RGBA, 8 bits, no ancillary chunks), made with
// zlib at its best compression, so the bytes depend only on the pixels.
std::vector<uint8_t> encodePng(const Bitmap& bitmap);
// bytes in a gzip stream (no name, time 0), then the result in base64 without line breaks.
std::string gzipBase64(const std::vector<uint8_t>& bytes);

}  // namespace assetgen
