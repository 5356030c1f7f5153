/*
 * Scales a picture row by row with fixed-point weights worked out before the first row comes. The
 * constructor builds a weight table for each axis, an image for each wanted rectangle and a ring
 * with room for the source rows one target row reads. addRow() stores a source row in the ring,
 * then emits the target rows that were waiting for it, so rows must come in rising order. The
 * wanted region can shrink meanwhile from another thread; it is read afresh, under the mutex, for
 * each target row.
 */
#include "qt/controls/stretch.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

using Sum = PictureStretch::Sum;

// Alpha is left out. Over a full set of weights a channel reaches at most 255 * 2^14 = 4177920,
// which leaves room in 32 bits for the factor of 256 in blend().
void add(Sum& s, QRgb p, std::uint32_t weight) {
    s.r += static_cast<std::uint32_t>(qRed(p)) * weight;
    s.g += static_cast<std::uint32_t>(qGreen(p)) * weight;
    s.b += static_cast<std::uint32_t>(qBlue(p)) * weight;
}

// The area average of one shrinking axis at target pixel i, over the pixels
// at `p + k * stride`: weights add up to 2^14.
Sum area(const QRgb* p, std::ptrdiff_t stride, const PictureStretch::Axis& axis, int i) {
    Sum s;
    const QRgb* at = p + axis.first[static_cast<std::size_t>(i)] * stride;
    add(s, *at, static_cast<std::uint32_t>(axis.weight[static_cast<std::size_t>(i)]));
    for (int k = 0; k < axis.middle[static_cast<std::size_t>(i)]; ++k) {
        at += stride;
        add(s, *at, static_cast<std::uint32_t>(axis.step));
    }
    // The tail pixel is read even where it weighs 0, so one must exist after the last source
    // pixel; each Row keeps a spare.
    add(s, at[stride], static_cast<std::uint32_t>(axis.tail[static_cast<std::size_t>(i)]));
    return s;
}

// Two sums blended with weight w of 256 for the second, rounded down.
Sum blend(const Sum& a, const Sum& b, std::uint32_t w) {
    return {(a.r * (256 - w) + b.r * w) >> 8, (a.g * (256 - w) + b.g * w) >> 8, (a.b * (256 - w) + b.b * w) >> 8};
}

// Two opaque pixels blended with weight w of 256 for the second, each
// channel rounded down (two channels at a time: no sum reaches 16 bits).
QRgb blend(QRgb a, QRgb b, std::uint32_t w) {
    const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return ag | rb;
}

// The shift takes out the weights still in the sums: 14 after averaging one axis, 24 after both.
QRgb rgb(const Sum& s, int shift) {
    return qRgb(static_cast<int>(s.r >> shift), static_cast<int>(s.g >> shift), static_cast<int>(s.b >> shift));
}

}  // namespace

PictureStretch::Axis::Axis(int source, int target) {
    if (source <= 0 || target <= 0) return;
    const auto n = static_cast<std::size_t>(target);
    first.resize(n);
    weight.resize(n);
    // Equal sizes count as growing: pos starts at 0 and moves by 0x10000, so each weight is 0 and
    // the pixels come through unchanged.
    grows = target >= source;
    const std::int64_t inc = (static_cast<std::int64_t>(source) << 16) / target;
    if (grows) {
        // Target pixel centres in source pixels, 16.16, starting half a
        // target pixel in and measured from the first source pixel's centre.
        std::int64_t pos = 0x8000 * static_cast<std::int64_t>(source) / target - 0x8000;
        // For 2 pixels stretched to 4, pos runs -0x4000, 0x4000, 0xC000, 0x14000: target 0 is
        // source 0 alone, targets 1 and 2 mix in 64 and 192 of 256 from source 1, and target 3 is
        // source 1 alone. Outside the first and last centres there is no second pixel to blend,
        // hence weight 0.
        for (std::size_t i = 0; i < n; ++i, pos += inc) {
            const std::int64_t whole = pos >> 16;
            first[i] = static_cast<int>(std::max<std::int64_t>(0, whole));
            weight[i] = whole < 0 || whole >= source - 1 ? 0 : static_cast<int>((pos >> 8) & 0xFF);
        }
        return;
    }
    middle.resize(n);
    tail.resize(n);
    // The share of one whole source pixel in a target pixel, of 2^14, rounded up.
    step = static_cast<int>(((static_cast<std::int64_t>(target) << 14) + source - 1) / source);
    std::int64_t pos = 0;  // left edge of target pixel i in source pixels, 16.16
    // For 3 pixels shrunk to 2, step is 10923 and inc 0x18000. Target 0 takes 10923 of source 0
    // and 5461 of source 1; target 1 starts halfway into source 1 and takes 5461 of it and 10923
    // of source 2. The tail is whatever is left of 2^14, so rounding cannot make the weights miss
    // their total.
    for (std::size_t i = 0; i < n; ++i, pos += inc) {
        first[i] = static_cast<int>(pos >> 16);
        weight[i] = static_cast<int>(((0x10000 - (pos & 0xFFFF)) * step) >> 16);
        int rest = (1 << 14) - weight[i];
        int count = 0;
        while (rest > step) {
            rest -= step;
            ++count;
        }
        middle[i] = count;
        tail[i] = rest;
    }
}

PictureStretch::PictureStretch(QSize source, QSize target, const QRegion& wanted)
    : source_(source), target_(target), xs_(source.width(), target.width()), ys_(source.height(), target.height()) {
    // Nothing is wanted then: lastNeeded_ stays -1, so finished() holds from the start and
    // addRow() never touches the empty ring.
    if (source.isEmpty() || target.isEmpty()) return;
    const QRegion clipped = wanted & QRect(QPoint(0, 0), target);
    std::vector<bool> rowWanted(static_cast<std::size_t>(target.height()), false);
    for (const QRect& r : clipped) {
        QImage image(r.size(), QImage::Format_RGB32);
        if (image.isNull()) continue;  // no memory for it: the part stays empty
        parts_.push_back({r, std::move(image)});
        wanted_ += r;
        for (int y = r.top(); y <= r.bottom(); ++y) rowWanted[static_cast<std::size_t>(y)] = true;
    }
    sourceWanted_.assign(static_cast<std::size_t>(source.height()), false);
    for (int y = 0; y < target.height(); ++y) {
        if (!rowWanted[static_cast<std::size_t>(y)]) continue;
        wantedRows_.push_back(y);
        const int first = ys_.first[static_cast<std::size_t>(y)];
        const int last = std::min(ys_.last(y), source.height() - 1);
        for (int r = first; r <= last; ++r) sourceWanted_[static_cast<std::size_t>(r)] = true;
        lastNeeded_ = std::max(lastNeeded_, last);
        // The ring must hold all the rows one target row reads: at most 2 where the rows grow, at
        // most middle + 2 where they shrink.
        ringSize_ = std::max(ringSize_, last - first + 1);
    }
    // Where the rows grow, several target rows can read the same source row, so its sums across
    // are kept with it instead of being worked out each time.
    sumsAcross_ = ys_.grows && !xs_.grows;
    ring_.resize(static_cast<std::size_t>(ringSize_));
    for (Row& row : ring_) {
        row.pixels.resize(static_cast<std::size_t>(source.width()) + 1);
        if (sumsAcross_) {
            row.red.resize(static_cast<std::size_t>(target.width()));
            row.green.resize(row.red.size());
            row.blue.resize(row.red.size());
        }
    }
}

void PictureStretch::addRow(int y, const QRgb* row) {
    if (finished() || y < nextSource_) return;
    nextSource_ = y + 1;
    if (!sourceWanted_[static_cast<std::size_t>(y)]) return;
    // Consecutive rows fall into different slots, so a target row's source rows are all there when
    // the last of them comes. With a ring of 2, rows 5 and 6 go to slots 1 and 0.
    Row& slot = ring_[static_cast<std::size_t>(y % ringSize_)];
    std::copy(row, row + source_.width(), slot.pixels.begin());
    // One pixel past the end repeats the last, for a shrinking axis whose
    // final weight falls on it (then weighing nothing).
    slot.pixels.back() = row[source_.width() - 1];
    // The sums must be ready before the loop below, where emitRow() reads them.
    if (sumsAcross_) sumAcross(y, slot);
    // One source row can complete several target rows: with 2 rows stretched to 4 and all wanted,
    // row 0 completes target 0 and row 1 completes targets 1, 2 and 3.
    while (nextWanted_ < wantedRows_.size()) {
        const int target = wantedRows_[nextWanted_];
        if (std::min(ys_.last(target), source_.height() - 1) > y) break;
        emitRow(target);
        ++nextWanted_;
    }
}

void PictureStretch::narrow(const QRegion& wanted) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The region can only get smaller. sourceWanted_ and lastNeeded_ stay as they were built, so
    // finished() still waits for the same source row.
    wanted_ &= wanted;
}

std::vector<PictureStretch::Span> PictureStretch::wantedSpans(int targetRow) const {
    QRegion row;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        row = wanted_ & QRect(0, targetRow, target_.width(), 1);
    }
    std::vector<Span> spans;
    for (const QRect& r : row) spans.push_back({r.left(), r.right()});
    return spans;
}

void PictureStretch::sumAcross(int sourceRow, Row& row) const {
    // The columns wanted in the target rows that read this source row.
    std::vector<Span> spans;
    // Target rows before nextWanted_ are done, and first[] never falls from row to row, so the
    // search can stop at the first one that starts below this source row. narrow() can only take
    // columns away later, so the columns emitRow() reads are among those summed here.
    for (std::size_t k = nextWanted_; k < wantedRows_.size(); ++k) {
        const int y = wantedRows_[k];
        if (ys_.first[static_cast<std::size_t>(y)] > sourceRow) break;
        if (ys_.last(y) < sourceRow) continue;
        const std::vector<Span> more = wantedSpans(y);
        spans.insert(spans.end(), more.begin(), more.end());
    }
    // Several target rows can want the same columns. Once sorted, spans 0..9 and 5..14 are summed
    // as 0..9 and 10..14; a span inside an earlier one starts past its own end and sums nothing.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    int done = -1;  // columns up to here are summed
    for (const Span& span : spans) {
        sumColumns(row, std::max(span.from, done + 1), span.to);
        done = std::max(done, span.to);
    }
}

void PictureStretch::sumColumns(Row& row, int from, int to) const {
    const QRgb* pixels = row.pixels.data();
    const int* first = xs_.first.data();
    const int* lead = xs_.weight.data();
    const int* middle = xs_.middle.data();
    const int* tail = xs_.tail.data();
    const auto step = static_cast<std::uint32_t>(xs_.step);
    for (int x = from; x <= to; ++x) {
        const QRgb* p = pixels + first[x];
        auto w = static_cast<std::uint32_t>(lead[x]);
        std::uint32_t r = ((*p >> 16) & 0xFF) * w, g = ((*p >> 8) & 0xFF) * w, b = (*p & 0xFF) * w;
        for (int k = middle[x]; k > 0; --k) {
            ++p;
            r += ((*p >> 16) & 0xFF) * step;
            g += ((*p >> 8) & 0xFF) * step;
            b += (*p & 0xFF) * step;
        }
        ++p;
        w = static_cast<std::uint32_t>(tail[x]);
        row.red[static_cast<std::size_t>(x)] = r + ((*p >> 16) & 0xFF) * w;
        row.green[static_cast<std::size_t>(x)] = g + ((*p >> 8) & 0xFF) * w;
        row.blue[static_cast<std::size_t>(x)] = b + (*p & 0xFF) * w;
    }
}

void PictureStretch::emitRow(int y) {
    const std::vector<Span> spans = wantedSpans(y);
    if (spans.empty()) return;
    if (sumsAcross_) {
        const int y0 = ys_.first[static_cast<std::size_t>(y)];
        const auto w = static_cast<std::uint32_t>(ys_.weight[static_cast<std::size_t>(y)]);
        const Row& upper = ringRow(y0);
        // With w 0 the next row may not be in the ring, or not exist at all, so the upper one
        // stands in for it.
        const Row& lower = w > 0 ? ringRow(y0 + 1) : upper;
        const std::uint32_t* __restrict ur = upper.red.data();
        const std::uint32_t* __restrict ug = upper.green.data();
        const std::uint32_t* __restrict ub = upper.blue.data();
        const std::uint32_t* __restrict lr = lower.red.data();
        const std::uint32_t* __restrict lg = lower.green.data();
        const std::uint32_t* __restrict lb = lower.blue.data();
        const std::uint32_t keep = 256 - w;
        for (StretchedPart& part : parts_) {
            if (y < part.rect.top() || y > part.rect.bottom()) continue;
            // Set back by the part's left edge, so that out[x] takes target columns as the spans
            // do.
            QRgb* __restrict out = reinterpret_cast<QRgb*>(part.image.scanLine(y - part.rect.top())) - part.rect.left();
            for (const Span& span : spans) {
                const int to = std::min(span.to, part.rect.right());
                for (int x = std::max(span.from, part.rect.left()); x <= to; ++x) {
                    const std::uint32_t r = ((ur[x] * keep + lr[x] * w) >> 8) >> 14;
                    const std::uint32_t g = ((ug[x] * keep + lg[x] * w) >> 8) >> 14;
                    const std::uint32_t b = ((ub[x] * keep + lb[x] * w) >> 8) >> 14;
                    out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
                }
            }
        }
        return;
    }
    if (xs_.grows && ys_.grows) {
        // Down first, then across (the order of Qt's vectorised blend, which
        // rounds differently from across first); a weight of 0 keeps the
        // first pixel as it is.
        const int y0 = ys_.first[static_cast<std::size_t>(y)];
        const auto wy = static_cast<std::uint32_t>(ys_.weight[static_cast<std::size_t>(y)]);
        const QRgb* top = sourceRow(y0);
        const QRgb* bottom = wy > 0 ? sourceRow(y0 + 1) : top;
        const int* first = xs_.first.data();
        const int* weight = xs_.weight.data();
        for (StretchedPart& part : parts_) {
            if (y < part.rect.top() || y > part.rect.bottom()) continue;
            QRgb* out = reinterpret_cast<QRgb*>(part.image.scanLine(y - part.rect.top())) - part.rect.left();
            for (const Span& span : spans) {
                const int to = std::min(span.to, part.rect.right());
                for (int x = std::max(span.from, part.rect.left()); x <= to; ++x) {
                    const QRgb* t = top + first[x];
                    const QRgb* b = bottom + first[x];
                    // t[1] and b[1] are read even with weight 0; in the last source column they
                    // are the spare pixel.
                    out[x] = blend(blend(t[0], b[0], wy), blend(t[1], b[1], wy), static_cast<std::uint32_t>(weight[x]));
                }
            }
        }
        return;
    }
    for (StretchedPart& part : parts_) {
        if (y < part.rect.top() || y > part.rect.bottom()) continue;
        QRgb* out = reinterpret_cast<QRgb*>(part.image.scanLine(y - part.rect.top())) - part.rect.left();
        for (const Span& span : spans) {
            const int to = std::min(span.to, part.rect.right());
            for (int x = std::max(span.from, part.rect.left()); x <= to; ++x) out[x] = pixel(x, y);
        }
    }
}

QRgb PictureStretch::pixel(int x, int y) const {
    const auto xi = static_cast<std::size_t>(x);
    const auto yi = static_cast<std::size_t>(y);
    const int y0 = ys_.first[yi];
    const std::ptrdiff_t width = source_.width();
    // Shrinking down (the other cases are worked out a row at a time in
    // emitRow): the rows under target row y, first to last.
    const int last = std::min(ys_.last(y), source_.height() - 1);
    if (xs_.grows) {
        // Columns first and first + 1, each averaged down the rows.
        auto column = [&](int c) {
            Sum s;
            // r runs to the unclamped end so that the tail is counted and the weights reach 2^14;
            // only the row read is clamped.
            for (int r = y0; r <= ys_.last(y); ++r) {
                const std::uint32_t w = r == y0            ? static_cast<std::uint32_t>(ys_.weight[yi])
                                        : r == ys_.last(y) ? static_cast<std::uint32_t>(ys_.tail[yi])
                                                           : static_cast<std::uint32_t>(ys_.step);
                add(s, sourceRow(std::min(r, last))[c], w);
            }
            return s;
        };
        const int c = xs_.first[xi];
        Sum s = column(c);
        const auto wx = static_cast<std::uint32_t>(xs_.weight[xi]);
        if (wx > 0) s = blend(s, column(std::min<int>(c + 1, static_cast<int>(width) - 1)), wx);
        return rgb(s, 14);
    }
    // Shrinking both ways: each row's area sum, a sixteenth of it weighed down the rows.
    Sum s;
    for (int r = y0; r <= ys_.last(y); ++r) {
        const Sum row = area(sourceRow(std::min(r, last)), 1, xs_, x);
        const std::uint32_t w = r == y0            ? static_cast<std::uint32_t>(ys_.weight[yi])
                                : r == ys_.last(y) ? static_cast<std::uint32_t>(ys_.tail[yi])
                                                   : static_cast<std::uint32_t>(ys_.step);
        // A row sum of up to 255 * 2^14 would overflow 32 bits when weighed by another 2^14. A
        // sixteenth of it, at most 261120, gives at most 4278190080, which fits; the final shift
        // is then 14 - 4 + 14 = 24.
        s.r += (row.r >> 4) * w;
        s.g += (row.g >> 4) * w;
        s.b += (row.b >> 4) * w;
    }
    return rgb(s, 24);
}

}  // namespace platform
