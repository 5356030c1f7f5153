/*
 * Carries colours from the toolkit to the core's choice and back: palette roles become plain RGB
 * values, core::readerColours() picks among them, and its picks become QColors again.
 */
#include "qt/controls/desktopcolours.h"

#include <QApplication>
#include <QPalette>

#include "qt/controls/desktopsetting.h"

namespace platform {

namespace {

core::Rgb rgb(const QPalette& palette, QPalette::ColorRole role) {
    const QColor c = palette.color(QPalette::Active, role);
    // QColor's components run from 0 to 255, so the casts lose nothing; alpha is dropped, and
    // qcolor() gives back opaque colours.
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

QColor qcolor(core::Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

core::DesktopPalette desktopPalette(const QPalette& palette) {
    core::DesktopPalette p;
    p.window = rgb(palette, QPalette::Window);
    p.windowText = rgb(palette, QPalette::WindowText);
    p.base = rgb(palette, QPalette::Base);
    p.text = rgb(palette, QPalette::Text);
    p.button = rgb(palette, QPalette::Button);
    p.toolTipBase = rgb(palette, QPalette::ToolTipBase);
    p.toolTipText = rgb(palette, QPalette::ToolTipText);
    p.highlight = rgb(palette, QPalette::Highlight);
    p.highlightedText = rgb(palette, QPalette::HighlightedText);
    return p;
}

WindowColours windowColours(const QPalette& palette, bool highContrast) {
    const core::ReaderColours c = core::readerColours(desktopPalette(palette), highContrast);
    // Filled by position: the order must match WindowColours' fields, since a swap of two QColors
    // would still compile.
    return {qcolor(c.scrollBar), qcolor(c.infoBk), qcolor(c.windowText), qcolor(c.highlight),
            qcolor(c.highlightedText)};
}

// Nothing is cached: each call reads palette and setting anew.
WindowColours desktopColours() { return windowColours(QApplication::palette(), gnomeHighContrast()); }

}  // namespace platform
