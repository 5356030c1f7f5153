// Decoding the background JPEG row by row, refusing damaged files, and
// stretching it while it is decoded.
#include "qt/controls/jpegpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The size of resources/background.jpg. Some checks further down use literals that follow from it,
// such as row 691 (kHeight - 1) and the band 247 to 668, so a replaced picture means changing
// those as well.
constexpr int kWidth = 922;
constexpr int kHeight = 692;

// A missing file raises no error here: the stream fails to open, the iterators meet at once and
// the result is empty. Tests that would go wrong on that check background().empty() first.
Bytes readBackground() {
    std::ifstream in(std::string(VEXLO_SOURCE_DIR) + "/resources/background.jpg", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Read on first use and then shared, so the file is loaded once per process and not during static
// initialisation. Tests that damage the picture work on a copy.
const Bytes& background() {
    static const Bytes bytes = readBackground();
    return bytes;
}

// Keeps the rows it is given, with the order and size it saw.
class RowRecorder : public platform::JpegRowSink {
public:
    // `accept` is what begin() will answer. An empty `wants` means that every row is wanted, which
    // also turns off the check for unasked rows in row().
    explicit RowRecorder(bool accept = true, std::function<bool(int)> wants = {})
        : accept_(accept), wants_(std::move(wants)) {}
    bool begin(int width, int height) override {
        ++begins;
        image = QImage(width, height, QImage::Format_RGB32);
        // Magenta marks rows that are never delivered, so a gap does not pass for decoded black.
        image.fill(qRgb(255, 0, 255));
        nextRow = 0;
        return accept_;
    }
    void row(int y, const QRgb* pixels) override {
        // A jump forward is allowed, because unwanted rows are passed over. After row 5 nextRow is
        // 6, so another row 5 or a row 4 sets the flag while row 8 does not, unless wants_ turned
        // it down.
        if (y < nextRow || (wants_ && !wants_(y))) outOfOrder = true;
        nextRow = y + 1;
        ++rows;
        // Format_RGB32 stores one QRgb per pixel, so a scan line takes exactly image.width() of
        // them.
        std::copy(pixels, pixels + image.width(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    // The emptiness test has to come first: calling an empty std::function throws
    // std::bad_function_call.
    bool wantsRow(int y) const override { return !wants_ || wants_(y); }
    QImage image;
    int begins = 0, nextRow = 0, rows = 0;
    bool outOfOrder = false;  // a row given twice, backwards or unasked

private:
    bool accept_;
    std::function<bool(int)> wants_;
};

// The whole picture as the decoder gives it; std::nullopt for a file it
// refuses.
std::optional<QImage> decode(const Bytes& bytes) {
    RowRecorder rows;
    // On failure the sink may already hold the upper part of the picture. It is dropped here, so
    // callers see either a whole image or none.
    if (!platform::decodeJpegRows(bytes.data(), bytes.size(), rows)) return std::nullopt;
    return rows.image;
}

// Offset of the first marker `code` (0xFF code) met while walking the header
// segments from SOI up to and including SOS; -1 if there is none.
long markerOffset(const Bytes& b, unsigned char code) {
    // Starts behind the two bytes of SOI, which has no length field. The loop condition needs four
    // bytes in reach: the marker and its length.
    std::size_t pos = 2;
    while (pos + 4 <= b.size() && b[pos] == 0xFF) {
        if (b[pos + 1] == code) return static_cast<long>(pos);
        // The compressed data follows the SOS segment and is not made of segments with lengths, so
        // the walk cannot go on. A search for 0xDA itself has already returned on the line above.
        if (b[pos + 1] == 0xDA) break;
        // The length is big-endian and counts its own two bytes but not the marker, hence the
        // extra 2. Length bytes 00 10 mean 16, so the next marker is 18 bytes further on.
        pos += 2 + (std::size_t(b[pos + 2]) << 8 | b[pos + 3]);
    }
    return -1;
}

long sofOffset(const Bytes& b) {
    const long at = markerOffset(b, 0xC0);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so only
    // compile in void functions. The test is marked as failed, but -1 is still passed on to the
    // caller.
    EXPECT_GT(at, 0) << "the background is a baseline JPEG";
    return at;
}

// Tests that need Qt's encoder or decoder skip themselves when this is false, since JPEG support
// in Qt is a plug-in that may not be installed.
bool qtWritesJpeg() {
    return QImageWriter::supportedImageFormats().contains("jpeg") &&
           QImageReader::supportedImageFormats().contains("jpeg");
}

Bytes encodeWithQt(const QImage& image, bool progressive = false) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Top quality keeps the compression loss small, so that the tests can compare decoded colours
    // with the source image within a narrow tolerance.
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return Bytes(data.begin(), data.end());
}

// ---------------------------------------------------------------------------
// The real background

TEST(JpegPicture, DecodesBackgroundToFullSizeWithWarmVisibleBand) {
    ASSERT_FALSE(background().empty()) << "resources/background.jpg is missing";
    const auto picture = decode(background());
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->size(), QSize(kWidth, kHeight));

    // The part the window shows: an orange evening, red well above blue.
    double red = 0, green = 0, blue = 0;
    // The loops visit 851 columns by 422 rows, so count ends at 359122 and the sums become
    // averages per channel.
    long count = 0;
    for (int y = 247; y <= 668; ++y) {
        for (int x = 22; x <= 872; ++x, ++count) {
            const QRgb p = picture->pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    }
    red /= count;
    green /= count;
    blue /= count;
    EXPECT_GT(red, blue + 40) << red << " " << green << " " << blue;
    EXPECT_GT(red, green);
    EXPECT_GT(red, 100);

    // Not a flat fill: the bottom rows (reached last) hold the same kind of
    // varied picture as the top, rather than the grey of missing data.
    int distinct = 0;
    // Counts neighbours in the last row that differ. Of the 921 pairs more than 230 must do so; a
    // row filled with one colour would give 0.
    for (int x = 1; x < kWidth; ++x) {
        if (picture->pixel(x - 1, kHeight - 1) != picture->pixel(x, kHeight - 1)) ++distinct;
    }
    EXPECT_GT(distinct, kWidth / 4);
}

TEST(JpegPicture, MatchesQtsOwnDecoderOfTheBackground) {
    if (!qtWritesJpeg()) GTEST_SKIP() << "Qt's JPEG plug-in is not available";
    const auto picture = decode(background());
    ASSERT_TRUE(picture.has_value());
    QImage reference = QImage::fromData(QByteArray(reinterpret_cast<const char*>(background().data()),
                                                   static_cast<qsizetype>(background().size())),
                                        "JPEG")
                           .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), QSize(kWidth, kHeight));
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb want = reference.pixel(x, y);
            const QRgb got = picture->pixel(x, y);
            // Keeps the largest difference of any channel at any pixel, so one wrong pixel is
            // enough to fail; an average would hide it.
            worst = std::max({worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                              std::abs(qBlue(got) - qBlue(want))});
        }
    }
    // Same library underneath; allow for a different DCT or upsampling choice.
    EXPECT_LE(worst, 8);
}

TEST(JpegPicture, IgnoresBytesAfterTheEndMarker) {
    Bytes padded = background();
    // The tail contains FF D8 FF, which looks like the start of another picture. The result must
    // still equal that of the unpadded file, pixel for pixel.
    padded.insert(padded.end(), {0x00, 0x13, 0x37, 0xFF, 0xD8, 0xFF});
    const auto picture = decode(padded);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(*picture, *decode(background()));
}

// ---------------------------------------------------------------------------
// Other shapes of JPEG, made by Qt's encoder

TEST(JpegPicture, GreyscaleProgressiveAndOddSizesComeOutAsRgb) {
    if (!qtWritesJpeg()) GTEST_SKIP() << "Qt's JPEG plug-in is not available";

    // Four flat quadrants: sizes not a multiple of the 16 x 16 block.
    auto quadrants = [](int w, int h, QImage::Format format) {
        QImage image(w, h, QImage::Format_RGB32);
        // At 1 x 1 both w / 2 and h / 2 are 0, so the only pixel falls in the lower right quadrant
        // and gets qRgb(20, 160, 60).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y,
                               x < w / 2 ? (y < h / 2 ? qRgb(230, 120, 40) : qRgb(30, 60, 200))
                                         : (y < h / 2 ? qRgb(250, 250, 250) : qRgb(20, 160, 60)));
        return image.convertToFormat(format);
    };
    struct Case {
        const char* name;
        QImage image;
        bool progressive;
    };
    const Case cases[] = {
        {"1 x 1", quadrants(1, 1, QImage::Format_RGB32), false},
        {"colour 37 x 21", quadrants(37, 21, QImage::Format_RGB32), false},
        {"colour 37 x 21 progressive", quadrants(37, 21, QImage::Format_RGB32), true},
        {"grey 19 x 33", quadrants(19, 33, QImage::Format_Grayscale8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = encodeWithQt(c.image, c.progressive);
        const auto picture = decode(bytes);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->size(), c.image.size());
        const bool grey = c.image.format() == QImage::Format_Grayscale8;
        // Away from the quadrant borders the colours survive compression.
        for (int y = 0; y < c.image.height(); ++y) {
            for (int x = 0; x < c.image.width(); ++x) {
                const int w = c.image.width(), h = c.image.height();
                // Leaves out a band around the borders, where compression blends the quadrants.
                // For a width of 37 it skips x = 16 to 21, the border being at 18. The w > 1 test
                // keeps the 1 x 1 case from skipping its only pixel.
                if (w > 1 && (std::abs(2 * x - w) < 6 || std::abs(2 * y - h) < 6)) continue;
                const QRgb want = c.image.pixel(x, y);
                const QRgb got = picture->pixel(x, y);
                if (grey) {
                    // The grey channels must match exactly, while the comparison with the source
                    // below allows for compression loss.
                    EXPECT_EQ(qRed(got), qGreen(got));
                    EXPECT_EQ(qGreen(got), qBlue(got));
                }
                EXPECT_EQ(qAlpha(got), 255);
                EXPECT_NEAR(qRed(got), qRed(want), 12) << x << "," << y;
                EXPECT_NEAR(qGreen(got), qGreen(want), 12) << x << "," << y;
                EXPECT_NEAR(qBlue(got), qBlue(want), 12) << x << "," << y;
            }
        }
    }
}

TEST(JpegPicture, RefusesSidesLongerThanTheLimit) {
    if (!qtWritesJpeg()) GTEST_SKIP() << "Qt's JPEG plug-in is not available";
    // The limit itself is still accepted and one pixel more is not. The other side stays at 8, so
    // the area hardly changes between the cases and it is the length of the side that decides.
    constexpr int limit = platform::kMaxJpegSide;
    const struct {
        int width, height;
        bool accepted;
    } cases[] = {{limit, 8, true}, {limit + 1, 8, false}, {8, limit + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(qRgb(200, 100, 50));
        const auto picture = decode(encodeWithQt(image));
        ASSERT_EQ(picture.has_value(), c.accepted);
        if (picture) {
            EXPECT_EQ(picture->width(), c.width);
        }
    }
}

// ---------------------------------------------------------------------------
// Damaged input: each must give nullopt, quietly, without ending the process

struct BadInput {
    // Also becomes the last part of the gtest name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // A function and not the bytes themselves, so that the background is read and the damage done
    // only when the test runs, not while the static table is set up.
    std::function<Bytes()> make;
};

// Keeps the first `length` bytes. The length must not exceed the size of the background, because
// the iterator arithmetic is unchecked.
Bytes cut(std::size_t length) { return Bytes(background().begin(), background().begin() + static_cast<long>(length)); }

Bytes withByte(long offset, unsigned char value) {
    Bytes b = background();
    // at() throws when the offset lies outside the file, so a wrong offset shows up as a failed
    // test and not as a stray write.
    b.at(static_cast<std::size_t>(offset)) = value;
    return b;
}

// Rewrites the size in the frame header and leaves the compressed data as it was. Counted from the
// marker, bytes 5 and 6 hold the height and 7 and 8 the width, high byte first: 65000 is stored as
// FD E8.
Bytes withSofSize(int width, int height) {
    Bytes b = background();
    const long sof = sofOffset(b);
    b.at(sof + 5) = static_cast<unsigned char>(height >> 8);
    b.at(sof + 6) = static_cast<unsigned char>(height & 0xFF);
    b.at(sof + 7) = static_cast<unsigned char>(width >> 8);
    b.at(sof + 8) = static_cast<unsigned char>(width & 0xFF);
    return b;
}

Bytes randomBytes(std::size_t n, bool withSoi) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(20240607);
    Bytes b(n);
    for (auto& v : b) v = static_cast<unsigned char>(rng());
    // Needs n of at least 2. With SOI in place the decoder gets past the first check and meets the
    // noise as markers.
    if (withSoi) b[0] = 0xFF, b[1] = 0xD8;
    return b;
}

// The header cases use offsets from the SOF marker: 1 is the marker code, 4 the sample precision
// and 9 the number of components. Flipping all bits turns marker C0 into 3F and precision 8 into
// 247.
const BadInput kBadInputs[] = {
    {"Empty", [] { return Bytes{}; }},
    {"RandomBytes", [] { return randomBytes(4096, false); }},
    {"RandomBytesAfterSoi", [] { return randomBytes(4096, true); }},
    {"OnlySoi", [] { return cut(2); }},
    {"CutInsideJfifHeader", [] { return cut(11); }},
    {"HeadersWithoutScan", [] { return cut(static_cast<std::size_t>(markerOffset(background(), 0xDA))); }},
    {"CutRightAfterScanHeader",
     [] {
         // Cuts at the first byte of compressed data: marker offset, plus 2 for the marker, plus
         // the segment length. With a length of 12, 14 bytes are kept from the marker on, so the
         // scan is announced but empty.
         const long sos = markerOffset(background(), 0xDA);
         return cut(static_cast<std::size_t>(sos + 2 + (background()[sos + 2] << 8 | background()[sos + 3])));
     }},
    {"CutAtOneThird", [] { return cut(background().size() / 3); }},
    {"CutNearTheEnd", [] { return cut(background().size() - 200); }},
    {"MissingEndMarker", [] { return cut(background().size() - 2); }},
    {"HalfEndMarker", [] { return cut(background().size() - 1); }},
    {"SofMarkerBitsFlipped", [] { return withByte(sofOffset(background()) + 1, 0xC0 ^ 0xFF); }},
    {"SofMarkerTurnedIntoArithmetic", [] { return withByte(sofOffset(background()) + 1, 0xC9); }},
    {"SofPrecisionFlipped", [] { return withByte(sofOffset(background()) + 4, 8 ^ 0xFF); }},
    {"SofComponentCountWrong", [] { return withByte(sofOffset(background()) + 9, 4); }},
    {"SofHeightZero", [] { return withSofSize(kWidth, 0); }},
    {"SofAbsurdlyLarge", [] { return withSofSize(65000, 65000); }},
    {"SofTooManyPixels", [] { return withSofSize(16000, 16000); }},
    {"EndMarkerInsideScan",
     [] {
         Bytes b = background();
         const std::size_t at = b.size() / 2;
         // Inside compressed data FF followed by a byte other than 00 is a marker, so this ends
         // the picture early although the rest of the file still follows.
         b[at] = 0xFF, b[at + 1] = 0xD9;
         return b;
     }},
    {"RestartMarkerInsideScan",
     [] {
         Bytes b = background();
         const std::size_t at = b.size() * 2 / 3;
         // FF D3 is a restart marker, written over two bytes of compressed data. The file keeps
         // its length and its proper end marker.
         b[at] = 0xFF, b[at + 1] = 0xD3;
         return b;
     }},
    {"ProgressiveCutInHalf",
     []() -> Bytes {
         // Without the plug-in the case falls back to an empty file, which must be refused as
         // well, so the test still holds.
         if (!qtWritesJpeg()) return {};
         QImage image(64, 48, QImage::Format_RGB32);
         for (int y = 0; y < 48; ++y)
             for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
         // A progressive file spreads the picture over several scans, so half of it has complete
         // headers but lacks the later scans and the end marker.
         Bytes b = encodeWithQt(image, true);
         b.resize(b.size() / 2);
         return b;
     }},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadInput.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class JpegPictureBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(JpegPictureBadInput, GivesNoPictureQuietly) {
    // Has to stop the test before make() runs: with an empty background, size() - 200 would wrap
    // round to a huge length.
    ASSERT_FALSE(background().empty());
    // The input is made before stderr is captured, so that output from the encoder is not blamed
    // on the decoder.
    const Bytes bytes = GetParam().make();
    ::testing::internal::CaptureStderr();
    const bool decoded = decode(bytes).has_value();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(decoded);
    EXPECT_EQ(printed, "");
}

// The last argument names each case, giving for example
// Damaged/JpegPictureBadInput.GivesNoPictureQuietly/OnlySoi.
INSTANTIATE_TEST_SUITE_P(Damaged, JpegPictureBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegPicture, NullPointerGivesNoPicture) {
    RowRecorder rows;
    EXPECT_FALSE(platform::decodeJpegRows(nullptr, 0, rows));
    // A null pointer with a length other than zero must be refused too, so testing the size alone
    // is not enough. The sink is not even begun.
    EXPECT_FALSE(platform::decodeJpegRows(nullptr, 100, rows));
    EXPECT_EQ(rows.begins, 0);
}

TEST(JpegPicture, DecodesAgainAfterAFailure) {
    // A failed decode leaves nothing behind that spoils the next one.
    const Bytes broken = cut(background().size() / 2);
    ASSERT_FALSE(decode(broken).has_value());
    const auto picture = decode(background());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), kWidth);
}

// ---------------------------------------------------------------------------
// Row by row

TEST(JpegPicture, RowsComeOnceEachInOrder) {
    RowRecorder rows;
    ASSERT_TRUE(platform::decodeJpegRows(background().data(), background().size(), rows));
    // Together these prove the title: the rows rise strictly, the last is 691 and there were 692
    // of them, so each of 0 to 691 came once.
    EXPECT_EQ(rows.begins, 1);
    EXPECT_FALSE(rows.outOfOrder);
    EXPECT_EQ(rows.nextRow, kHeight);
    EXPECT_EQ(rows.rows, kHeight);
}

TEST(JpegPicture, RowsNotAskedForArePassedOverAndTheOthersComeOutTheSame) {
    auto quadrants = [](int w, int h) {
        // A ramp that wraps round, not flat areas: green moves by 11 from one row to the next, so
        // a row delivered in place of its neighbour shows up.
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 11) & 0xFF, ((x + y) * 5) & 0xFF));
        return image;
    };
    struct Case {
        const char* name;
        Bytes jpeg;
        std::function<bool(int)> wants;
    };
    // The bands (y / 37) % 3 == 1 are rows 37 to 73, 148 to 184 and so on. As 37 is no multiple of
    // 8, they begin and end inside JPEG blocks. Row 691 is in none of them and is added by itself.
    std::vector<Case> cases = {
        {"background, the rows the window shows at 1x", background(), [](int y) { return y >= 247 && y <= 669; }},
        {"background, bands", background(), [](int y) { return (y / 37) % 3 == 1 || y == 691; }},
        {"background, first and last", background(), [](int y) { return y == 0 || y == 691; }},
    };
    if (qtWritesJpeg()) {
        cases.push_back(
            {"progressive 97 x 61, odd rows", encodeWithQt(quadrants(97, 61), true), [](int y) { return y % 2 == 1; }});
        cases.push_back({"grey 40 x 70, lower half",
                         encodeWithQt(quadrants(40, 70).convertToFormat(QImage::Format_Grayscale8)),
                         [](int y) { return y >= 35; }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowRecorder all;
        ASSERT_TRUE(platform::decodeJpegRows(c.jpeg.data(), c.jpeg.size(), all));
        // The same file is decoded twice, once in full as the reference, so a difference can only
        // come from passing over rows.
        RowRecorder some(true, c.wants);
        ASSERT_TRUE(platform::decodeJpegRows(c.jpeg.data(), c.jpeg.size(), some));
        EXPECT_FALSE(some.outOfOrder);
        int asked = 0;
        for (int y = 0; y < all.image.height(); ++y) {
            // Unwanted rows are still magenta in `some`, so only those asked for can be compared.
            if (!c.wants(y)) continue;
            ++asked;
            ASSERT_EQ(QImage(some.image.copy(0, y, some.image.width(), 1)), all.image.copy(0, y, all.image.width(), 1))
                << "row " << y;
        }
        // With outOfOrder false this shows that no wanted row was left out.
        EXPECT_EQ(some.rows, asked);
    }
}

TEST(JpegPicture, DamageInRowsPassedOverStillFails) {
    // The damage lies in rows nobody asks for.
    RowRecorder lastRowOnly(true, [](int y) { return y == kHeight - 1; });
    // One changed byte a third of the way in, while only row 691 is wanted. Passing over rows must
    // not mean that their data goes unchecked.
    const Bytes broken = withByte(static_cast<long>(background().size() / 3), 0xFF);
    EXPECT_FALSE(platform::decodeJpegRows(broken.data(), broken.size(), lastRowOnly));
}

TEST(JpegPicture, RowsOfADamagedFileEndInFailure) {
    // The damage lies after the first rows: some are handed over, then false.
    RowRecorder rows;
    const Bytes broken = cut(background().size() * 2 / 3);
    EXPECT_FALSE(platform::decodeJpegRows(broken.data(), broken.size(), rows));
    // A sink can receive good rows before the failure is known, so whoever uses one must be ready
    // to throw away a partial picture when the call returns false.
    EXPECT_GT(rows.nextRow, 0);
    EXPECT_LT(rows.nextRow, kHeight);
}

TEST(JpegPicture, SinkThatRefusesThePictureGetsNoRows) {
    RowRecorder refusing(false);
    EXPECT_FALSE(platform::decodeJpegRows(background().data(), background().size(), refusing));
    // The sink is asked once, and its refusal makes the whole call return false, just as a damaged
    // file does.
    EXPECT_EQ(refusing.begins, 1);
    EXPECT_EQ(refusing.nextRow, 0);
}

}  // namespace
