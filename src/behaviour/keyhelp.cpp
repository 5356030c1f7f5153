/*
 * Builds the list of keyboard shortcuts with their Russian descriptions, as rows or as one plain
 * text. The rows for commands are derived from keyMap(), so a changed binding shows up here by
 * itself, while the keys that the controls answer come from a fixed table and must be kept up by
 * hand. keyHelpText() lays out what keyHelpRows() returns, which in turn takes each command's
 * wording from commandHelp().
 */
#include "keyhelp.h"

#include <algorithm>

namespace behaviour {

namespace {

// Keys no row of the key map binds: the system's controls answer them.
constexpr struct {
    std::u16string_view keys;
    std::u16string_view what;
} kControlKeys[] = {
    {u"Tab, Shift+Tab", u"от текста к кнопке «Поиск» и обратно"},
    {u"Enter, Space", u"на кнопке «Поиск»: то же, что щелчок по ней"},
    {u"Left, Right, Up, Down", u"по тексту; с Shift — выделяя"},
    {u"Ctrl+Left, Ctrl+Right", u"на слово влево, вправо"},
    {u"Home, End, Ctrl+Home, Ctrl+End", u"в начало, в конец строки, текста"},
    {u"PageUp, PageDown", u"на страницу вверх, вниз"},
    {u"Ctrl+Insert", u"копировать выделенное"},
    {u"Shift+F10, Menu", u"меню текста (щелчок правой кнопкой открывает его у указателя)"},
    {u"Ctrl и колесо мыши", u"крупнее, мельче текст"},
    {u"Alt+Ч, Alt+У, Alt+Д", u"в окне «Найти»: поле, «С учётом регистра», «Найти далее»"},
    {u"Enter", u"в окне «Найти»: найти далее; в поле окна «Поиск по всем главам»: найти"},
    {u"Up, Down, Enter", u"в списке окна «Поиск по всем главам»: перейти к найденному месту"},
    {u"Escape", u"закрыть окно «Найти» или «Поиск по всем главам»"},
};

}  // namespace

std::u16string_view commandHelp(Command command) {
    // Without a default label, a compiler that checks enum switches can point out a command that
    // has no text yet.
    switch (command) {
    case Command::Copy: return u"копировать выделенное";
    case Command::SelectAll: return u"выделить весь текст";
    case Command::Find: return u"поиск (как кнопка «Поиск»)";
    case Command::FindNext: return u"найти далее (без слова для поиска — открыть окно поиска)";
    case Command::SearchAll: return u"окно «Поиск по всем главам»";
    case Command::SearchAllNextRow: return u"следующее место, найденное поиском по всем главам";
    case Command::SearchAllPreviousRow: return u"предыдущее место, найденное поиском по всем главам";
    case Command::NextChapter: return u"следующая глава";
    case Command::PreviousChapter: return u"предыдущая глава";
    case Command::Enlarge: return u"крупнее текст";
    case Command::Reduce: return u"мельче текст";
    case Command::NormalSize: return u"обычный размер текста";
    case Command::Monospace: return u"главы моноширинным шрифтом или снова обычным";
    case Command::Print: return u"печать главы или выделенного";
    case Command::Back: return u"назад, к месту, оставленному последним";
    case Command::Forward: return u"вперёд, к месту, от которого вернулись";
    case Command::Sections: return u"меню разделов главы";
    case Command::NextHeading: return u"к следующему заголовку";
    case Command::PreviousHeading: return u"к предыдущему заголовку";
    case Command::CommandIndex: return u"окно «Указатель команд»";
    }
    // Reached only by a value that matches no case; its row would then show keys with an empty
    // description.
    return {};
}

// Rows follow the order in which commands first appear in keyMap(), with the control keys last.
// Bindings for A, B, A give two rows: A with both its keys, then B.
std::vector<KeyHelpRow> keyHelpRows() {
    std::vector<KeyHelpRow> rows;
    std::vector<Command> seen;
    for (const KeyBinding& b : keyMap()) {
        if (std::find(seen.begin(), seen.end(), b.command) != seen.end()) continue;
        seen.push_back(b.command);
        KeyHelpRow row{{}, commandHelp(b.command)};
        // Scans the whole map again, because the bindings of one command need not stand next to
        // each other.
        for (const KeyBinding& other : keyMap()) {
            if (other.command != b.command) continue;
            if (!row.keys.empty()) row.keys += u", ";
            row.keys += keyLabel(other.key, other.modifiers);
        }
        rows.push_back(std::move(row));
    }
    for (const auto& c : kControlKeys) rows.push_back({std::u16string(c.keys), c.what});
    return rows;
}

std::u16string keyHelpText(std::size_t column) {
    std::u16string text;
    for (const KeyHelpRow& row : keyHelpRows()) {
        text += row.keys;
        // Pads to `column` UTF-16 units: with column 10, "F3" gets 8 spaces. Keys of 10 units or
        // more get one space, so they never run into the description, which then starts further
        // right.
        text.append(row.keys.size() < column ? column - row.keys.size() : 1, u' ');
        text += row.what;
        text += u"\r\n";
    }
    return text;
}

}  // namespace behaviour
