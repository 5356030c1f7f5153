// The JPEG picture behind the reader's panels, decoded with libjpeg.
//
// decodeJpeg() reads a whole JPEG file held in memory and returns its pixels
// as packed 8-bit RGB. Any damage makes it return std::nullopt instead of a
// picture: a file libjpeg refuses, a file that ends early (even if only its
// final EOI marker is missing), corrupt entropy-coded data, colour spaces
// that cannot be turned into RGB (CMYK), and sizes beyond kMaxJpegSide or
// kMaxJpegPixels. It never ends the process and never prints anything.
//
// decodeJpegRows() decodes the same way but keeps nothing: it hands each row
// to a sink as soon as it is decoded, as opaque QRgb values, so that a caller
// that needs only part of the picture, or a smaller copy of it, never holds
// the whole of it.
#pragma once

#include <QImage>
#include <QRegion>

#include <cstddef>
#include <optional>
#include <vector>

#include "stretch.h"

namespace platform {

// Largest width or height accepted, and largest width * height.
inline constexpr int kMaxJpegSide = 16384;
inline constexpr long long kMaxJpegPixels = 50'000'000;

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes, rows top to bottom, R G B
};

std::optional<DecodedPicture> decodeJpeg(const unsigned char* data, std::size_t size);

// Receives a picture row by row: begin() with the size (returning false
// stops the decoding there, as a failure), then row() for y = 0, 1, ... with
// `width` pixels in a buffer that the next row reuses. Rows for which
// wantsRow() says no are passed over: the decoder reads their data (damage
// there still counts) but spends nothing on turning it into pixels. Should
// passing over fail, the file is decoded once more with every row, starting
// again with begin().
class JpegRowSink {
public:
    virtual bool begin(int width, int height) = 0;
    virtual void row(int y, const QRgb* pixels) = 0;
    virtual bool wantsRow(int /*y*/) const { return true; }

protected:
    ~JpegRowSink() = default;
};

// Decodes the whole file, rows to `sink`; false for damage exactly where
// decodeJpeg gives std::nullopt. Damage can show only after some rows have
// been handed over, so a sink keeps what it made of them until true is
// returned.
bool decodeJpegRows(const unsigned char* data, std::size_t size, JpegRowSink& sink);

// The picture decoded and stretched to `target` as QImage::scaled(target,
// Qt::IgnoreAspectRatio, Qt::SmoothTransformation) would, but only the parts
// in `wanted` (one per rectangle of it, clipped to the target); std::nullopt
// where decodeJpeg gives it. Holds a few source rows at a time, never the
// whole picture.
std::optional<std::vector<StretchedPart>> decodeJpegStretched(const unsigned char* data, std::size_t size, QSize target,
                                                              const QRegion& wanted);

// The picture as an opaque QImage (Format_RGB32) of the same size; a null
// QImage if `picture` is empty or its rgb does not hold width * height * 3 bytes.
QImage toImage(const DecodedPicture& picture);

}  // namespace platform
