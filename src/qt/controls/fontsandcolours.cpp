#include "qt/controls/fontsandcolours.h"

#include <mutex>
#include <system_error>
#include <thread>

#ifdef VEXLO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

namespace {

// The thread of prepareFonts(); joined by the first font asked for, or at exit.
class FontPreparation {
public:
    void start() {
#ifdef VEXLO_HAVE_FONTCONFIG
        std::call_once(started_, [this] {
            try {
                thread_ = std::thread([] { FcInit(); });
            } catch (const std::system_error&) {
                // No thread to be had: the toolkit reads it when it needs it.
            }
        });
#endif
    }
    void wait() {
        std::call_once(waited_, [this] {
            if (thread_.joinable()) thread_.join();
        });
    }
    ~FontPreparation() { wait(); }

private:
    std::once_flag started_, waited_;
    std::thread thread_;
};

FontPreparation& preparation() {
    static FontPreparation p;
    return p;
}

}  // namespace

void prepareFonts() { preparation().start(); }

QColor systemColour(behaviour::SystemColour colour, const WindowColours& colours) {
    switch (colour) {
    case behaviour::SystemColour::ScrollBar: return colours.scrollBar;
    case behaviour::SystemColour::InfoBk: return colours.infoBk;
    case behaviour::SystemColour::WindowText: break;
    }
    return colours.windowText;
}

QString mappedFamily(const QString& family) {
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    if (family == QLatin1String("Sylfaen")) return QStringLiteral("Liberation Serif");
    return family;
}

QFont vclFont(const QString& family, int pixelHeight, bool bold) {
    // Reading the configuration a second time alongside would only double it.
    preparation().wait();
    QFont font(mappedFamily(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont vclFont(const behaviour::FontDescription& font) {
    return vclFont(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())), font.height,
                   font.bold);
}

}  // namespace platform
