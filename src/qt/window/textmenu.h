// The text size and the context menu on Qt: Ctrl with the wheel reaches the
// behaviour's text size (its keys come from the key map, bound by the
// window), which this gives the view as a font, the view's own or the
// monospace one; the menu shows the behaviour's items and runs the one chosen.
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>

#include "behaviour/textmenu.h"
#include "behaviour/textsize.h"

namespace behaviour {
class Form;
}
namespace platform {
class TMemo;
}
class QWidget;

class TextMenuControl final : public QObject, private behaviour::TextSizeView {
public:
    // `memo` shows the size and the menu.
    TextMenuControl(QWidget& window, platform::TMemo& memo, behaviour::Form& form);
    ~TextMenuControl() override;

    behaviour::TextMenu& menu() { return menu_; }
    // The sections menu ("Разделы главы"): at the caret, or at the view's top left.
    void openSections(bool atCaret);

private:
    void showTextLook(behaviour::TextLook look) override;
    void openMenu(QPoint globalPos);

    platform::TMemo& memo_;
    behaviour::Form& form_;
    QFont normalFont_;     // the view's own font (100 %)
    QFont monospaceFont_;  // the monospace choice's, at the same pixel size
    behaviour::TextMenu menu_;
};
