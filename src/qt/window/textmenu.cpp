/*
 * Carries wheel notches and context menu requests from the text view to the behaviour, and the
 * resulting text look back to the view as a font. The object registers itself with the form's text
 * size on construction and withdraws on destruction, so the form has to outlive it. Both menus are
 * built afresh for each opening and only record what was picked. The pick is acted on after the
 * menu has closed and the text has the focus again.
 */
#include "qt/window/textmenu.h"

#include <QFontDatabase>
#include <QMenu>

#include <optional>

#include "behaviour/form.h"
#include "behaviour/monospace.h"
#include "behaviour/sections.h"
#include "behaviour/vocabulary.h"
#include "qt/textview/memo.h"

namespace {

// The monospace choice's font at the pixel size of `normal`: the behaviour's
// family where it is installed, else the toolkit's fixed-pitch font.
QFont monospaceFont(const QFont& normal) {
    const std::u16string_view family =
        behaviour::monospaceFamily(behaviour::FontSystem::Linux, [](std::u16string_view name) {
            // The length is passed along because a string view need not end in a zero.
            return QFontDatabase::hasFamily(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
        });
    QFont font = family.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                : QFont(QString::fromUtf16(family.data(), static_cast<qsizetype>(family.size())));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // `normal` has to be sized in pixels: QFont reports a pixel size of -1 for a font set in
    // points.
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
    // With `this` as the context object, the connection ends when this control is destroyed.
    connect(&memo, &platform::TMemo::sizeWheelTurned, this, [&size](int notches) { size.wheel(notches); });
    connect(&memo, &platform::TMemo::contextMenuRequested, this, &TextMenuControl::openMenu);
    // Attached last, when both fonts are ready for showTextLook.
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
    // Scaled from the normal font's size, not from the size now shown, so rounding doesn't add up:
    // 110 % followed by 120 % gives 120 % of the normal size.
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
        // QMenu puts what follows a tab in its shortcut column; this is text only and binds no
        // key.
        text += QLatin1Char('\t');
        text += QString::fromStdU16String(item.keys);
        QAction* action = menu.addAction(text);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        // A copy for the lambda, which runs after this pass of the loop has ended.
        const behaviour::Command command = item.command;
        connect(action, &QAction::triggered, &menu, [&chosen, command] { chosen = command; });
    }
    menu.exec(globalPos);
    // Back to the text first: Find then opens its dialog over it.
    memo_.activateWindow();
    memo_.setFocus(Qt::PopupFocusReason);
    // Empty when the menu was dismissed, and then nothing runs.
    if (chosen) menu_.run(*chosen, true);
}

// One item a heading, in order, "&" shown as it is; the greyed items when
// there is none or more than the menu lists.
void TextMenuControl::openSections(bool atCaret) {
    const std::optional<behaviour::Headings> headings = form_.headings();
    // No headings value means no menu at all, whereas an empty list still opens one with a greyed
    // item.
    if (!headings) return;
    QMenu menu(&memo_);
    menu.setAccessibleName(QString::fromStdU16String(std::u16string(behaviour::kSectionsMenuName)));
    std::optional<std::size_t> chosen;
    const std::string_view text = memo_.model().wholeText();
    for (std::size_t i = 0; i < headings->list.size(); ++i) {
        QString caption = QString::fromStdU16String(behaviour::headingCaption(text, headings->list[i]));
        // A single "&" would mark a mnemonic and vanish: "A & B" becomes "A && B", which is shown
        // as "A & B".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // `i` is captured by value and is the heading's index in the list, which goToHeading is
        // given below.
        connect(menu.addAction(caption), &QAction::triggered, &menu, [&chosen, i] { chosen = i; });
    }
    const auto greyed = [&](std::u16string_view caption) {
        menu.addAction(QString::fromStdU16String(std::u16string(caption)))->setEnabled(false);
    };
    if (headings->list.empty()) greyed(behaviour::kNoSections);
    if (headings->capped) greyed(behaviour::kSectionsCapped);
    const QPoint at = atCaret ? memo_.caretRect().bottomLeft() : QPoint(0, 0);
    menu.exec(memo_.viewport()->mapToGlobal(at));
    memo_.activateWindow();
    memo_.setFocus(Qt::PopupFocusReason);
    if (chosen) form_.goToHeading(*chosen);
}
