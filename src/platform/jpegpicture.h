// The JPEG picture behind the reader's panels, decoded with libjpeg.
//
// decodeJpeg() reads a whole JPEG file held in memory and returns its pixels
// as packed 8-bit RGB. Any damage makes it return std::nullopt instead of a
// picture: a file libjpeg refuses, a file that ends early (even if only its
// final EOI marker is missing), corrupt entropy-coded data, colour spaces
// that cannot be turned into RGB (CMYK), and sizes beyond kMaxJpegSide or
// kMaxJpegPixels. It never ends the process and never prints anything.
#pragma once

#include <QImage>

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

// Largest width or height accepted, and largest width * height.
inline constexpr int kMaxJpegSide = 16384;
inline constexpr long long kMaxJpegPixels = 50'000'000;

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes, rows top to bottom, R G B
};

std::optional<DecodedPicture> decodeJpeg(const unsigned char* data, std::size_t size);

// The picture as an opaque QImage (Format_RGB32) of the same size; a null
// QImage if `picture` is empty or its rgb does not hold width * height * 3 bytes.
QImage toImage(const DecodedPicture& picture);

}  // namespace platform
