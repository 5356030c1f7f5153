// The about page: 23 built-in texts, one for each of the view's first 23
// display rows. Each is a run of leading spaces (which centre its words in the
// view), the words, and a run of trailing spaces that run past the row's edge
// and wrap onto the next row, where the next text replaces them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "textview.h"

namespace about {

struct AboutRow {
    int leading;             // spaces before the words
    std::u16string_view words;  // the visible words; empty for a blank row
    int trailing;            // spaces after the words
};

inline constexpr int kAboutRowCount = 23;

// Some letters that look Latin are Cyrillic here (\u0410 А, \u0415 Е,
// \u0430 а, \u0435 е): the title and the tool's name are spelled that way.
inline constexpr std::array<AboutRow, kAboutRowCount> AboutRows{{
    {178, u"", 0},
    {49, u"BORQUIMEL'S VEXLO BUILD\u0415R M\u0410NU\u0410L V. 2.0", 67},
    {178, u"", 0},
    {43, u"СПРАВОЧНИК-САМОУЧИТЕЛЬ ПО VEXLO BUILD\u0415R", 104},
    {70, u"ИЗДАНИЕ ВТОРОЕ", 140},
    {178, u"", 0},
    {178, u"", 0},
    {21, u"Программа и статьи: Borquimel (Боркимель) - автор программы, статей и примеров", 78},
    {61, u"E-Mail: borquimel@mail.test", 121},
    {72, u"VX-чат: 31415926", 107},
    {178, u"", 0},
    {16, u"Программа сделана в среде Kvadrat Studio 4 от Kvadrat Soft Works, kvadratsoft.example", 92},
    {178, u"", 0},
    {40, u"При написании статей дополнительно использовались :", 127},
    {41, u"Данные из R\u0435\u0430dM\u0435 и H\u0435lp файлов Vexlo Build\u0435r v. 2.99", 107},
    {24, u"Статья о стандартных объектах скриптов взята с сайта vexloobjects.test", 102},
    {247, u"", 0},
    {26, u"Справочник официально опубликован только на сайте vexlo-docs.test", 48},
    {34, u"Размещать его в другом месте можно лишь с моего согласия", 49},
    {178, u"", 0},
    {22, u"Если будут какие-либо вопросы или предложения,то пишете на мой E-Mail", 16},
    {178, u"", 0},
    {70, u"Borquimel, 2006 г.", 80},
}};

// Row `row`'s full text in Windows-1251: leading spaces, words, trailing spaces.
std::string aboutRowText(int row);

// Writes the page: display rows 0..22 of the view, in order, each replaced
// with its text. When a text ends inside its row (a wide view or a narrow
// font), spaces are added after it until one wraps onto the next row, so that
// every text gets a display row of its own and runs over into the next as the
// others do: a line break the view held stays after the last text. The caret
// ends after row 22's text.
void writeAboutPage(core::TextView& view);

}  // namespace about
