// The catalogue of chapters: every entry label of the two chapter pages, its
// place, caption and the file it shows. Both the window's labels and their
// click handlers come from this one table.
#pragma once

#include <array>
#include <string_view>

namespace reader {

struct ChapterEntry {
    std::string_view entry;    // name of the label control, e.g. "Label15"
    int page;                  // 1 (Panel1) or 2 (Panel2)
    int left, top;             // place of the label on its page panel
    std::string_view caption;  // UTF-8; a leading space is part of it
    const char* file;          // path relative to the current directory, '/'-separated
};

// In the order the entries stand on their pages, top to bottom.
inline constexpr std::array<ChapterEntry, 25> ChapterTable{{
    {"Label1", 1, 5, 24, " Основы скриптинга в SA", "Data/mss32.dll"},
    {"Label4", 1, 8, 48, "Актёры (Actors)", "Data/ketgpop64.dll"},
    {"Label2", 1, 8, 72, "ПикАпы (PickUps)", "Data/ketgpop32.dll"},
    {"Label6", 1, 8, 96, "Транспорт (машины...)", "Data/Background.jpg"},
    {"Label7", 1, 8, 120, "Объекты (Objects)", "Data/UniGscl.dll"},
    {"Label5", 1, 8, 144, "Анимации для актёров", "Data/FreeSpace.dll"},
    {"Label3", 1, 8, 168, "Условия и переходы", "Data/mss64.dll"},
    {"Label8", 1, 8, 192, "Подусловия (проверки)", "Data/OverWrite.dll"},
    {"Label9", 1, 8, 216, "Particle эффекты", "Data/PopupMenu.dll"},
    {"Label10", 1, 8, 240, "Текст в игре и билдере", "Data/Treqglht128.dll"},
    {"Label11", 1, 8, 264, "Клавиши", "Data/ActPanel.dll"},
    {"Label12", 1, 8, 288, "Статистики игрока", "Data/comctl32.dll"},
    {"Label13", 1, 8, 312, "Маркеры и иконки", "Data/comcbr32.dll"},
    {"Label14", 1, 8, 336, "Математика", "Data/d3dim700.dll"},
    {"Label15", 1, 8, 360, "Циклы", "Data/d3d8thk.dll"},
    {"Label16", 1, 8, 384, "Дополнительные команды", "Data/d3dx9_26.dll"},
    {"Label17", 1, 5, 408, " Аудио и видео", "Data/MFC42RUS.DLL"},
    {"Label22", 1, 5, 432, " External скрипты", "Data/Base.dll"},
    {"Label23", 1, 5, 456, " Примочки игрока", "Data/Search.dll"},
    {"Label19", 1, 5, 480, " Зоны", "data/workgroup.dll"},
    {"Label24", 1, 5, 504, " Гаражи", "data/Form1.dll"},
    {"Label25", 2, 5, 24, " События актёров", "Data/ClickEvents.dll"},
    {"Label27", 2, 5, 48, " Интерьеры", "Data/NextSearch.dll"},
    {"Label28", 2, 5, 72, " Миссии", "Data/Unicode.dll"},
    {"Label18", 2, 5, 96, " Разное", "Data/rtcdll.dll"},
}};

}  // namespace reader
