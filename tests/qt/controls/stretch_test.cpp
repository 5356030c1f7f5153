// Stretching a picture a row at a time: the same pixels as QImage::scaled
// with smooth transformation, for every combination of shrinking and growing
// axes, for the whole target and for scattered parts of it.
#include "qt/controls/stretch.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

namespace {

QImage noise(QSize size, unsigned seed) {
    std::mt19937 rng(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) line[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return image;
}

// Runs the stretch over `source` and pastes its parts onto a canvas of the
// target size that starts out magenta, so that pixels it left out show.
QImage stretch(const QImage& source, QSize target, const QRegion& wanted, int* rowsRead = nullptr) {
    platform::PictureStretch s(source.size(), target, wanted);
    // As the decoder gives them: only the rows asked for, up to the last one.
    int rows = 0;
    for (int y = 0; y < source.height() && !s.finished(); ++y) {
        if (!s.wantsSourceRow(y)) continue;
        s.addRow(y, reinterpret_cast<const QRgb*>(source.constScanLine(y)));
        ++rows;
    }
    if (rowsRead) *rowsRead = rows;
    EXPECT_TRUE(s.finished());
    QImage canvas(target, QImage::Format_RGB32);
    canvas.fill(qRgb(255, 0, 255));
    for (const platform::StretchedPart& part : s.takeParts()) {
        for (int y = 0; y < part.rect.height(); ++y)
            for (int x = 0; x < part.rect.width(); ++x)
                canvas.setPixel(part.rect.left() + x, part.rect.top() + y, part.image.pixel(x, y));
    }
    return canvas;
}

// The first pixel inside `wanted` where the two differ, as text; "" if none.
std::string firstDifference(const QImage& got, const QImage& want, const QRegion& wanted) {
    for (const QRect& r : wanted& QRect(QPoint(0, 0), want.size()))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (got.pixel(x, y) != want.pixel(x, y))
                    return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got.pixel(x, y)) +
                           " instead of " + std::to_string(want.pixel(x, y));
    return "";
}

struct Case {
    const char* name;
    QSize source, target;
};

// The background at the device pixel ratios the window meets (1, 1.25, 1.5,
// 2) and small shapes for each way the axes can go, including one-pixel
// sides and sizes that divide unevenly.
const Case kCases[] = {
    {"background at 1x: narrower, taller", {922, 692}, {829, 897}},
    {"background at 1.25x", {922, 692}, {1036, 1121}},
    {"background at 1.5x", {922, 692}, {1244, 1346}},
    {"background at 2x", {922, 692}, {1658, 1794}},
    {"shrink both", {97, 83}, {31, 29}},
    {"shrink both a little", {50, 40}, {49, 39}},
    {"grow across, shrink down", {13, 90}, {40, 17}},
    {"shrink across, grow down", {90, 13}, {17, 40}},
    {"grow both", {7, 5}, {23, 19}},
    {"one column and row to many", {1, 1}, {9, 4}},
    {"many to one", {37, 21}, {1, 1}},
    {"same width, shrink down", {16, 64}, {16, 9}},
};

class Stretch : public ::testing::TestWithParam<Case> {};

TEST_P(Stretch, WholeTargetMatchesQtsSmoothScaling) {
    const Case& c = GetParam();
    const QImage source = noise(c.source, 7);
    const QImage want = source.scaled(c.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(want.size(), c.target);
    const QRegion all(QRect(QPoint(0, 0), c.target));
    EXPECT_EQ(firstDifference(stretch(source, c.target, all), want, all), "");
}

TEST_P(Stretch, ScatteredPartsMatchAndNothingElseIsComputed) {
    const Case& c = GetParam();
    const QImage source = noise(c.source, 11);
    const QImage want = source.scaled(c.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int w = c.target.width(), h = c.target.height();
    // A frame around the edge, a band across the middle and a rectangle
    // reaching past the target's corner (clipped).
    QRegion wanted = QRegion(0, 0, w, 1) + QRegion(0, h - 1, w, 1) + QRegion(0, 0, 1, h) + QRegion(w - 1, 0, 1, h);
    wanted += QRegion(w / 3, h / 2, std::max(1, w / 4), std::max(1, h / 8));
    wanted += QRegion(w - w / 5 - 1, h - h / 5 - 1, w, h);
    const QImage got = stretch(source, c.target, wanted);
    EXPECT_EQ(firstDifference(got, want, wanted), "");
    // Outside the wanted parts the canvas keeps its magenta.
    const QRegion outside = QRegion(0, 0, w, h) - wanted;
    for (const QRect& r : outside)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ASSERT_EQ(got.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stretch, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(StretchRows, NarrowedHalfWayStillGetsEveryPixelStillWanted) {
    // The window's margins around two panels, decided once half the rows are in.
    for (const QSize target : {QSize(829, 897), QSize(1658, 1794)}) {
        SCOPED_TRACE(target.width());
        const QImage source = noise({922, 692}, 5);
        const QRegion all(0, 0, target.width(), target.height());
        const int w = target.width(), h = target.height();
        const QRegion margins =
            all - QRect(w / 10, h / 10, w / 4, h * 8 / 10) - QRect(w / 2, h / 10, w * 4 / 10, h * 8 / 10);
        platform::PictureStretch s(source.size(), target, all);
        for (int y = 0; y < source.height(); ++y) {
            if (y == source.height() / 2) s.narrow(margins);
            s.addRow(y, reinterpret_cast<const QRgb*>(source.constScanLine(y)));
        }
        ASSERT_TRUE(s.finished());
        QImage got(target, QImage::Format_RGB32);
        for (const platform::StretchedPart& part : s.takeParts())
            for (int y = 0; y < part.rect.height(); ++y)
                for (int x = 0; x < part.rect.width(); ++x)
                    got.setPixel(part.rect.left() + x, part.rect.top() + y, part.image.pixel(x, y));
        const QImage want = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(firstDifference(got, want, margins), "");
    }
}

TEST(StretchRows, StopsWantingRowsAfterTheLastOneItNeeds) {
    // Only the top band of the background at 1x: the rows below it are never read.
    const QImage source = noise({922, 692}, 3);
    int rowsRead = 0;
    const QRegion top(0, 0, 829, 8);
    const QImage got = stretch(source, {829, 897}, top, &rowsRead);
    EXPECT_EQ(firstDifference(got, source.scaled(829, 897, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), top), "");
    EXPECT_LT(rowsRead, 10);
}

TEST(StretchRows, EmptyInputsWantNothing) {
    const struct {
        const char* name;
        QSize source, target;
        QRegion wanted;
    } cases[] = {
        {"no source", {0, 0}, {10, 10}, QRegion(0, 0, 10, 10)},
        {"no target", {10, 10}, {0, 5}, QRegion(0, 0, 10, 10)},
        {"nothing wanted", {10, 10}, {20, 20}, QRegion()},
        {"wanted outside the target", {10, 10}, {20, 20}, QRegion(30, 30, 5, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PictureStretch s(c.source, c.target, c.wanted);
        for (int y = 0; y < c.source.height(); ++y) EXPECT_FALSE(s.wantsSourceRow(y)) << y;
        EXPECT_TRUE(s.finished());
        EXPECT_TRUE(s.takeParts().empty());
    }
}

}  // namespace
