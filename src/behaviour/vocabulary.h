// The words the program's boxes, dialogs and failures use, and the reader's
// answers to its question: each front-end shows them, none of them spells
// them. Captions are UTF-8; "&" marks a control's access key.
#pragma once

#include <string_view>

namespace behaviour {

// The reader's answer to the confirmation box.
enum class Answer { Yes, No, Cancel };

// The confirmation box's title and buttons, in English whatever the
// system's language; "&" marks the button's access key.
inline constexpr std::u16string_view kConfirmTitle = u"Confirm";
inline constexpr std::u16string_view kYesButton = u"&Yes";
inline constexpr std::u16string_view kNoButton = u"&No";
inline constexpr std::u16string_view kCancelButton = u"Cancel";

// The failure when the system has no timer left to give.
inline constexpr const char* kNoTimerMessage = "Not enough timers available";

// The find dialog, where a toolkit has none of its own to show.
inline constexpr std::string_view kFindTitle = "Найти";
inline constexpr std::string_view kFindNextButton = "Найти &далее";
inline constexpr std::string_view kFindCancelButton = "Отмена";

// Both the find dialog's and the search window's.
inline constexpr std::string_view kFindWhatLabel = "&Что:";
inline constexpr std::string_view kMatchCaseBox = "С &учётом регистра";

// The names screen readers get for the main window's controls where the
// system gives none (the Qt front-end's).
inline constexpr std::string_view kPage1Name = "Главы, страница 1";
inline constexpr std::string_view kPage2Name = "Главы, страница 2";
inline constexpr std::string_view kTextName = "Текст главы";
inline constexpr std::string_view kUpDownName = "Листать страницы";
inline constexpr std::string_view kPreviousPageName = "Предыдущая страница";
inline constexpr std::string_view kNextPageName = "Следующая страница";
inline constexpr std::string_view kSearchButtonDescription = "Найти текст в открытой главе";

// The window of the search over every chapter.
inline constexpr std::string_view kSearchAllTitle = "Поиск по всем главам";
inline constexpr std::string_view kSearchAllFindButton = "&Найти";
inline constexpr std::string_view kSearchAllRowsName = "Найденные места";  // the list, as screen readers name it
inline constexpr std::string_view kSearchAllCloseButton = "Закрыть";
// Searching every form of a word: the box, and what a screen reader adds to
// a near word's button.
inline constexpr std::string_view kWordFormsBox = "Все &формы слова";
inline constexpr std::string_view kNearWordDescription = "Искать это слово";

// Getting around: the sections menu (its name for screen readers, its greyed
// items) and the index window.
inline constexpr std::u16string_view kSectionsMenuName = u"Разделы главы";
inline constexpr std::u16string_view kNoSections = u"(нет разделов)";
inline constexpr std::u16string_view kSectionsCapped = u"(показаны первые 1000 разделов)";
inline constexpr std::string_view kCommandIndexTitle = "Указатель команд";
inline constexpr std::string_view kCommandIndexFieldLabel = "&Команда:";
inline constexpr std::string_view kCommandIndexCommandsName = "Команды";  // the lists, as screen readers name them
inline constexpr std::string_view kCommandIndexPlacesName = "Места";
inline constexpr std::u16string_view kCommandIndexBuilding = u"Составляется указатель…";

}  // namespace behaviour
