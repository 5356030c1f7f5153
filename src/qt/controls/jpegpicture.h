// The JPEG picture behind the reader's panels, decoded with libjpeg a row at
// a time and stretched as it comes.
//
// decodeJpegRows() reads a whole JPEG file held in memory and hands each row
// to a sink as soon as it is decoded, as opaque QRgb values, keeping nothing
// itself. Any damage makes it fail: a file libjpeg refuses, a file that ends
// early (even if only its final EOI marker is missing), corrupt entropy-coded
// data, colour spaces that cannot be turned into RGB (CMYK), and sizes beyond
// kMaxJpegSide or kMaxJpegPixels. It never ends the process and never prints
// anything.
//
// JpegStretch is the sink the picture is decoded into: it stretches the rows
// straight into the parts of the stretched picture that are wanted, so that
// neither the whole picture nor its whole stretched copy is ever held.
#pragma once

#include <QRegion>
#include <QSize>

#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "qt/controls/stretch.h"

namespace platform {

// Largest width or height accepted, and largest width * height.
inline constexpr int kMaxJpegSide = 16384;
inline constexpr long long kMaxJpegPixels = 50'000'000;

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

// Decodes the whole file, rows to `sink`; false for damage. Damage can show
// only after some rows have been handed over, so a sink keeps what it made of
// them until true is returned.
bool decodeJpegRows(const unsigned char* data, std::size_t size, JpegRowSink& sink);

// The picture stretched to `target` as QImage::scaled(target,
// Qt::IgnoreAspectRatio, Qt::SmoothTransformation) would, but only the parts
// in `wanted` (one per rectangle of it, clipped to the target), made while
// the file is decoded. What is wanted can be narrowed from another thread
// while decode() runs.
class JpegStretch final : public JpegRowSink {
public:
    JpegStretch(QSize target, QRegion wanted) : target_(target), wanted_(std::move(wanted)) {}

    // Decodes the file into the parts; false for damage, as decodeJpegRows.
    bool decode(const unsigned char* data, std::size_t size) { return decodeJpegRows(data, size, *this); }
    void narrow(const QRegion& wanted);
    QSize target() const { return target_; }
    // The parts made; complete once decode() has returned true.
    std::vector<StretchedPart> takeParts() { return stretch_ ? stretch_->takeParts() : std::vector<StretchedPart>{}; }

private:
    bool begin(int width, int height) override;
    void row(int y, const QRgb* pixels) override { stretch_->addRow(y, pixels); }
    bool wantsRow(int y) const override { return stretch_->wantsSourceRow(y); }

    const QSize target_;
    std::mutex mutex_;  // guards wanted_ and the making of stretch_
    QRegion wanted_;
    std::optional<PictureStretch> stretch_;
};

}  // namespace platform
