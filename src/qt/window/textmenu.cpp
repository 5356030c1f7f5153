#include "qt/window/textmenu.h"

#include <QFontDatabase>
#include <QMenu>

#include <optional>

#include "behaviour/form.h"
#include "behaviour/monospace.h"
#include "qt/textview/memo.h"

namespace {

// The monospace choice's font at the pixel size of `normal`: the behaviour's
// family where it is installed, else the toolkit's fixed-pitch font.
QFont monospaceFont(const QFont& normal) {
    const std::u16string_view family =
        behaviour::monospaceFamily(behaviour::FontSystem::Linux, [](std::u16string_view name) {
            return QFontDatabase::hasFamily(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
        });
    QFont font = family.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                : QFont(QString::fromUtf16(family.data(), static_cast<qsizetype>(family.size())));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(normal.pixelSize());
    font.setStyleStrategy(normal.styleStrategy());
    font.setKerning(normal.kerning());
    return font;
}

}  // namespace

TextMenuControl::TextMenuControl(QWidget& window, platform::TMemo& memo, behaviour::Form& form)
    : QObject(&window),
      memo_(memo),
      form_(form),
      normalFont_(memo.font()),
      monospaceFont_(monospaceFont(normalFont_)),
      menu_(form, memo.model(), form.textSize(), [&memo] { memo.copy(); }) {
    behaviour::TextSize& size = form.textSize();
    connect(&memo, &platform::TMemo::sizeWheelTurned, this, [&size](int notches) { size.wheel(notches); });
    connect(&memo, &platform::TMemo::contextMenuRequested, this, &TextMenuControl::openMenu);
    size.attach(this);
}

TextMenuControl::~TextMenuControl() { form_.textSize().attach(nullptr); }

void TextMenuControl::showTextLook(behaviour::TextLook look) {
    const QFont& face = look.monospace ? monospaceFont_ : normalFont_;
    if (look.percent == behaviour::kNormalTextSize) {
        memo_.setFont(face);
        return;
    }
    QFont font = face;
    font.setPixelSize(behaviour::scaledPixels(normalFont_.pixelSize(), look.percent));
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
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        const behaviour::Command command = item.command;
        connect(action, &QAction::triggered, &menu, [&chosen, command] { chosen = command; });
    }
    menu.exec(globalPos);
    // Back to the text first: Find then opens its dialog over it.
    memo_.activateWindow();
    memo_.setFocus(Qt::PopupFocusReason);
    if (chosen) menu_.run(*chosen);
}
