// Stretching the background picture to the size it is drawn at, a source row
// at a time and only where it will be seen.
//
// The pixels are the very ones QImage::scaled(target, Qt::IgnoreAspectRatio,
// Qt::SmoothTransformation) gives for an opaque picture: each axis is mapped
// in the same 16.16 fixed-point steps, an axis that shrinks averages the
// source pixels under each target pixel by area (weights summing to 2^14), an
// axis that grows blends the two nearest source pixels (weights summing to
// 256), and the sums are rounded down at the same points. Unlike
// QImage::scaled it never holds the whole source or the whole result: the
// source rows are handed in one after another and kept only while a wanted
// target row still needs them, and only the wanted parts of the target are
// computed and kept.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// One part of the stretched picture: `image` holds the target pixels of
// `rect` (in target coordinates), as Format_RGB32.
struct StretchedPart {
    QRect rect;
    QImage image;
};

class PictureStretch {
public:
    // `wanted` is clipped to the target's rectangle; an empty source or
    // target wants nothing.
    PictureStretch(QSize source, QSize target, const QRegion& wanted);

    // Source row y, of source.width() opaque pixels. Rows come top first;
    // a row for which wantsSourceRow() is false may be left out, and rows
    // after the last one any wanted pixel depends on may be given or not:
    // they change nothing.
    void addRow(int y, const QRgb* row);
    bool wantsSourceRow(int y) const {
        return y >= 0 && y < static_cast<int>(sourceWanted_.size()) && sourceWanted_[static_cast<std::size_t>(y)];
    }

    // Whether every wanted pixel has been computed.
    bool finished() const { return nextSource_ > lastNeeded_; }

    // Takes pixels out of what is wanted; safe to call from another thread
    // while rows are being added. Rows already computed stay; later ones are
    // computed only inside `wanted` (the parts keep their rectangles, and
    // their pixels outside it are left unset).
    void narrow(const QRegion& wanted);

    // The parts, one per rectangle of the clipped `wanted` region; complete
    // once finished().
    std::vector<StretchedPart> takeParts() { return std::move(parts_); }

    // How one axis maps: for target pixel i, the first source pixel it reads
    // and how it weighs it and the pixels after it.
    struct Axis {
        bool grows = false;
        // Growing: pixel first[i] and, when weight[i] > 0, pixel first[i] + 1
        // with weight[i] of 256. Shrinking: pixel first[i] with weight[i],
        // then `middle[i]` pixels with `step` each, then one with tail[i]; the
        // weights add up to 2^14.
        std::vector<int> first, weight, middle, tail;
        int step = 0;

        Axis(int source, int target);
        int last(int i) const { return grows ? first[i] + (weight[i] > 0 ? 1 : 0) : first[i] + middle[i] + 1; }
    };

    // Red, green and blue sums of one target pixel before the final shift.
    struct Sum {
        std::uint32_t r = 0, g = 0, b = 0;
    };

private:
    struct Row {
        std::vector<QRgb> pixels;  // one more than the source width: the last repeated
        // Shrinking across: each wanted column's red, green and blue area sums.
        std::vector<std::uint32_t> red, green, blue;
    };
    // Columns from..to, inclusive.
    struct Span {
        int from, to;
    };
    const Row& ringRow(int y) const { return ring_[static_cast<std::size_t>(y % ringSize_)]; }
    const QRgb* sourceRow(int y) const { return ringRow(y).pixels.data(); }
    std::vector<Span> wantedSpans(int targetRow) const;
    void sumAcross(int sourceRow, Row& row) const;
    void sumColumns(Row& row, int from, int to) const;
    void emitRow(int y);
    QRgb pixel(int x, int y) const;  // one target pixel where the rows shrink

    QSize source_, target_;
    Axis xs_, ys_;
    std::vector<StretchedPart> parts_;
    std::vector<int> wantedRows_;  // target rows with something wanted, in order
    std::size_t nextWanted_ = 0;   // index into wantedRows_
    int nextSource_ = 0;           // next source row to come
    int lastNeeded_ = -1;
    int ringSize_ = 1;
    std::vector<Row> ring_;  // the last ringSize_ source rows
    // Shrinking across and growing down (the picture at ratios from 1 to
    // about 1.1): each source row's area sums across are worked out once,
    // for the columns some part wants, and blended down per target row.
    bool sumsAcross_ = false;
    std::vector<bool> sourceWanted_;  // source rows some wanted target row reads

    mutable std::mutex mutex_;  // guards wanted_, which narrow() may change at any time
    QRegion wanted_;
};

}  // namespace platform
