#include "qt/window/textmenu.h"

#include <QMenu>

#include <optional>

#include "behaviour/form.h"
#include "qt/textview/memo.h"

TextMenuControl::TextMenuControl(QWidget& window, platform::TMemo& memo, behaviour::Form& form)
    : QObject(&window),
      memo_(memo),
      form_(form),
      normalFont_(memo.font()),
      menu_(form, memo.model(), form.textSize(), [&memo] { memo.copy(); }) {
    behaviour::TextSize& size = form.textSize();
    connect(&memo, &platform::TMemo::sizeWheelTurned, this, [&size](int notches) { size.wheel(notches); });
    connect(&memo, &platform::TMemo::contextMenuRequested, this, &TextMenuControl::openMenu);
    size.attach(this);
}

TextMenuControl::~TextMenuControl() { form_.textSize().attach(nullptr); }

void TextMenuControl::showTextSize(int percent) {
    if (percent == behaviour::kNormalTextSize) {
        memo_.setFont(normalFont_);
        return;
    }
    QFont font = normalFont_;
    font.setPixelSize(behaviour::scaledPixels(normalFont_.pixelSize(), percent));
    memo_.setFont(font);
}

// The menu runs its own loop; Escape or a click elsewhere closes it and the
// focus is the text's again.
void TextMenuControl::openMenu(QPoint globalPos) {
    QMenu menu(&memo_);
    std::optional<behaviour::Command> chosen;
    for (const behaviour::MenuItem& item : menu_.items()) {
        if (item.separatorBefore) menu.addSeparator();
        QString text = QString::fromStdU16String(std::u16string(item.caption));
        text += QLatin1Char('\t');
        text += QString::fromStdU16String(item.keys);
        QAction* action = menu.addAction(text);
        action->setEnabled(item.enabled);
        const behaviour::Command command = item.command;
        connect(action, &QAction::triggered, &menu, [&chosen, command] { chosen = command; });
    }
    menu.exec(globalPos);
    // Back to the text first: Find then opens its dialog over it.
    memo_.activateWindow();
    memo_.setFocus(Qt::PopupFocusReason);
    if (chosen) menu_.run(*chosen);
}
