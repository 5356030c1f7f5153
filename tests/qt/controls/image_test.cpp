// The stretched background picture (TImage): what it draws at each device
// pixel ratio, around controls placed before or after it is set, and a file
// it cannot decode.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "behaviour/windowdescription.h"
#include "qt/controls/controls.h"

namespace {

QRect rect(const behaviour::Rect& r) { return {r.left, r.top, r.width, r.height}; }

// The reader's arrangement, from its window description.
const QSize kClient(behaviour::Form1Description.clientWidth, behaviour::Form1Description.clientHeight);
constexpr behaviour::Rect kPicture = behaviour::control("ProgramIcon").place;
const QRect kPanel1 = rect(behaviour::control("Panel1").place);
const QRect kMemo1 = rect(behaviour::control("Memo1").place);
const QRect kPanel2 = rect(behaviour::control("Panel2").place);

QByteArray backgroundFile() {
    QFile file(QStringLiteral(VEXLO_SOURCE_DIR "/resources/background.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reader's arrangement: its window (grey) and the picture stretched
// over it, beyond its edges.
struct Window {
    QWidget window;
    platform::TImage* picture;

    explicit Window(const QByteArray& jpeg) : picture(new platform::TImage(&window)) {
        window.setFixedSize(kClient);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        picture->setGeometry(rect(kPicture));
        picture->setPicture(jpeg);
    }

    // The window as painted on a device of the given ratio.
    QImage render(qreal ratio) {
        QImage image(kClient * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        window.render(&image);
        return image;
    }
};

// The first pixel in `area` (device pixels) where the window differs from the
// picture stretched by Qt to the device size; "" if none.
std::string differenceFromQt(const QImage& shot, qreal ratio, const QRect& area) {
    const QImage decoded = QImage::fromData(backgroundFile(), "JPEG").convertToFormat(QImage::Format_RGB32);
    const QImage want =
        decoded.scaled(QSize(kPicture.width, kPicture.height) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPoint offset(qRound(-kPicture.left * ratio), qRound(-kPicture.top * ratio));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != want.pixel(QPoint(x, y) + offset))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(TImage, DrawsThePictureStretchedAtTheDeviceResolution) {
    if (QImage::fromData(backgroundFile(), "JPEG").isNull()) GTEST_SKIP() << "Qt's JPEG plug-in is not available";
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Window w(backgroundFile());
        const QImage shot = w.render(ratio);
        // Both decoders are the same library here, so the pixels are Qt's own
        // scaling of the picture, exactly, over the whole window.
        EXPECT_EQ(differenceFromQt(shot, ratio, shot.rect()), "");
    }
}

TEST(TImage, PixelsUncoveredAfterItWasShownComeOutTheSame) {
    Window w(backgroundFile());
    auto* cover = new QWidget(&w.window);  // opaque, above the picture
    cover->setGeometry(8, 8, 700, 500);
    cover->setAutoFillBackground(true);
    auto* seeThrough = new QWidget(&w.window);  // paints nothing of its own
    seeThrough->setGeometry(600, 100, 100, 100);
    w.window.show();
    QApplication::processEvents();
    const QImage covered = w.render(1);
    const QRegion open = QRegion(QRect(QPoint(), kClient)) - QRect(8, 8, 700, 500);
    for (const QRect& r : open) EXPECT_EQ(differenceFromQt(covered, 1, r), "");
    EXPECT_EQ(covered.pixel(300, 300), qRgb(0xD4, 0xD0, 0xC8)) << "the cover's own background";

    // Moved away, the cover uncovers pixels that were left out while it
    // stood there: they are decoded again and come out the same.
    cover->hide();
    const QImage shot = w.render(1);
    EXPECT_EQ(differenceFromQt(shot, 1, shot.rect()), "");
}

TEST(TImage, SetAfterTheControlsAboveItShowsTheMargins) {
    Window w{QByteArray()};
    auto* panel = new QWidget(&w.window);
    panel->setGeometry(kPanel1);
    panel->setAutoFillBackground(true);
    auto* view = new QWidget(&w.window);  // paints every pixel, says so
    view->setGeometry(kMemo1);
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* hidden = new QWidget(&w.window);  // hidden: covers nothing
    hidden->setGeometry(kPanel2);
    hidden->setAutoFillBackground(true);
    hidden->hide();
    w.picture->setPicture(backgroundFile());
    const QRegion margins = QRegion(QRect(QPoint(), kClient)) - kPanel1 - kMemo1;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage shot = w.render(ratio);
        for (const QRect& r : margins) {
            const QRect device(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                               QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
            EXPECT_EQ(differenceFromQt(shot, ratio, device), "")
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
    }
}

TEST(TImage, FileItCannotDecodeDrawsNothing) {
    const QByteArray whole = backgroundFile();
    const struct {
        const char* name;
        QByteArray jpeg;
    } cases[] = {{"no picture", QByteArray()},
                 {"cut short", whole.left(whole.size() / 2)},
                 {"not a JPEG", QByteArray(4096, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(c.jpeg);
        const QImage shot = w.render(1);
        EXPECT_EQ(shot.pixel(0, 0), qRgb(0xD4, 0xD0, 0xC8));
        EXPECT_EQ(shot.pixel(763, 545), qRgb(0xD4, 0xD0, 0xC8));
        EXPECT_EQ(shot.pixel(400, 300), qRgb(0xD4, 0xD0, 0xC8));
    }
}

}  // namespace

TEST(PngIcon, HoldsThePictureOfThePngFileAndNothingForOtherFiles) {
    const QString png = QStringLiteral(VEXLO_SOURCE_DIR "/resources/icon.png");
    const QIcon icon = platform::pngIcon(png);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage want = QImage(png).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32), want);

    // Read as PNG alone: a JPEG or a missing file gives no icon.
    EXPECT_TRUE(platform::pngIcon(QStringLiteral(VEXLO_SOURCE_DIR "/resources/background.jpg")).isNull());
    EXPECT_TRUE(platform::pngIcon(QStringLiteral(VEXLO_SOURCE_DIR "/resources/no-such.png")).isNull());
}
