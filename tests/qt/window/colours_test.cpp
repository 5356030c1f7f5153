// The window's colours on a light desktop palette (the classic system
// colours) and on a dark one (the desktop's tool-tip, button and highlight
// colours), as the application object receives them from the desktop.
#include <QPalette>

#include "formfixture.h"
#include "qt/controls/desktopsetting.h"

namespace {

// A dark palette as a KDE session's colour scheme hands it to the toolkit.
QPalette darkPalette() {
    QPalette p(QColor(0x29, 0x2C, 0x30), QColor(0x20, 0x23, 0x26));  // button, window
    p.setColor(QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC));
    p.setColor(QPalette::Base, QColor(0x14, 0x16, 0x18));
    p.setColor(QPalette::Text, QColor(0xFC, 0xFC, 0xFC));
    p.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
    p.setColor(QPalette::ToolTipText, QColor(0xEF, 0xF0, 0xF1));
    p.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    p.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    return p;
}

class ColoursTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        desktop_ = QApplication::palette();
        if (platform::gnomeHighContrast()) GTEST_SKIP() << "the desktop's high-contrast setting is on here";
    }
    void TearDown() override {
        FormTest::TearDown();
        QApplication::setPalette(desktop_);
    }
    // The colours a control paints its background and its text with.
    static std::pair<QColor, QColor> look(const QWidget* w, QPalette::ColorRole back, QPalette::ColorRole fore) {
        return {w->palette().color(QPalette::Active, back), w->palette().color(QPalette::Active, fore)};
    }
    QPalette desktop_;
};

}  // namespace

TEST_F(ColoursTest, LightSchemeKeepsTheClassicColours) {
    QPalette light = QApplication::palette();
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    QApplication::setPalette(light);
    open();
    const QColor infoBk(0xFF, 0xFF, 0xE1), text(0, 0, 0);
    EXPECT_EQ(look(form->Memo1, QPalette::Base, QPalette::Text), std::make_pair(infoBk, text));
    EXPECT_EQ(look(form->Panel1, QPalette::Window, QPalette::WindowText), std::make_pair(infoBk, text));
    EXPECT_EQ(look(form->Panel2, QPalette::Window, QPalette::WindowText), std::make_pair(infoBk, text));
    EXPECT_EQ(look(form.get(), QPalette::Window, QPalette::WindowText), std::make_pair(QColor(0xD4, 0xD0, 0xC8), text));
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x30, 0x8C, 0xC6));
}

TEST_F(ColoursTest, DarkSchemeGivesTheDesktopsColours) {
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    open();
    const auto tip = std::make_pair(dark.color(QPalette::ToolTipBase), dark.color(QPalette::ToolTipText));
    EXPECT_EQ(look(form->Memo1, QPalette::Base, QPalette::Text), tip);
    EXPECT_EQ(look(form->Memo1, QPalette::Highlight, QPalette::HighlightedText),
              std::make_pair(dark.color(QPalette::Highlight), dark.color(QPalette::HighlightedText)));
    EXPECT_EQ(look(form->Panel1, QPalette::Window, QPalette::WindowText), tip);
    EXPECT_EQ(look(form->Panel2, QPalette::Window, QPalette::WindowText), tip);
    EXPECT_EQ(look(form->Label15, QPalette::Window, QPalette::WindowText), tip);  // an entry on its page
    EXPECT_EQ(form->palette().color(QPalette::Active, QPalette::Window), dark.color(QPalette::Button));

    // What the text view paints: its background and a row of text.
    form->Memo1->model().setText("\xC0\xC0\xC0\xC0\xC0\xC0\xC0\xC0");  // "АААААААА"
    const QImage shot = form->Memo1->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 20), dark.color(QPalette::ToolTipBase));
    bool textInItsColour = false;
    for (int y = 0; y < 30 && !textInItsColour; ++y)
        for (int x = 0; x < 80 && !textInItsColour; ++x)
            textInItsColour = shot.pixelColor(x, y) == dark.color(QPalette::ToolTipText);
    EXPECT_TRUE(textInItsColour);
}
