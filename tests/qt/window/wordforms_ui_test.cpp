// The window "Поиск по всем главам" with the box "Все формы слова" ticked,
// over the shipped chapters, driven with keys: results as a word is typed,
// its other forms, ё as е, the other keyboard layout, a near word chosen
// from the keyboard, and a row gone to (the form handed to the find dialog,
// the place in the upper third of the view). Only words the chapters keep
// are used (машина and its forms, актёр, таймер), and no counts of them.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "formfixture.h"
#include "qt/window/searchall.h"

namespace {

// Key presses for each character of `text` (Cyrillic ones too), as a
// keyboard with the right layout gives them.
void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class WordFormsTest : public FormTest {
protected:
    TSearchAllWindow* window() const { return form->findChild<TSearchAllWindow*>(); }
    void openSearch() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        pressAndRelease(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window()->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window()->field(); }, 5000));
    }
    // Types `text` over the field's text, key by key, and waits for a status
    // starting with `status` with no Enter pressed.
    void type(const QString& text, const QString& status = QStringLiteral("Найдено")) {
        QLineEdit* field = window()->field();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeKeys(field, text);
        ASSERT_EQ(field->text(), text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window()->status()->text().startsWith(status); }, 20000))
            << window()->status()->text().toStdString();
    }
    std::vector<QString> rows() const {
        std::vector<QString> out;
        for (int i = 0; i < window()->list()->count(); ++i) out.push_back(window()->list()->item(i)->text());
        return out;
    }
};

TEST_F(WordFormsTest, TickedAtStartAndEveryFormFollowsTyping) {
    open();
    openSearch();
    EXPECT_TRUE(window()->wordFormsBox()->isChecked());
    EXPECT_FALSE(window()->matchCaseBox()->isEnabled());
    EXPECT_EQ(window()->wordFormsBox()->text(), QStringLiteral("Все &формы слова"));

    type(QStringLiteral("машину"));
    // Other forms than the one typed are listed, each row's mark a form.
    std::set<QString> forms;
    QListWidget* list = window()->list();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        forms.insert(
            item->text().mid(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt()).toLower());
    }
    EXPECT_GT(forms.size(), 1u);
    for (const QString& f : forms) EXPECT_TRUE(f.startsWith(QStringLiteral("машин"))) << f.toStdString();
    EXPECT_TRUE(forms.count(QStringLiteral("машина")) || forms.count(QStringLiteral("машины")));

    // ё is е; letter case ignored.
    type(QStringLiteral("АКТЕР"));
    const auto found = rows();
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [](const QString& r) { return r.contains(QStringLiteral("актёр"), Qt::CaseInsensitive); }));

    // The Latin layout.
    type(QStringLiteral("vfibyf"), QStringLiteral("Показаны результаты для «машина». Найдено"));
    EXPECT_FALSE(rows().empty());
}

TEST_F(WordFormsTest, ANearWordOfferedAndChosenFromTheKeyboard) {
    open();
    openSearch();
    type(QStringLiteral("таймор"), QStringLiteral("Не найдено ни в одной главе. Может быть, «таймер»"));
    QPushButton* near = window()->nearWordButton(0);
    ASSERT_TRUE(near->isVisible());
    EXPECT_EQ(near->text(), QStringLiteral("таймер"));
    EXPECT_EQ(near->accessibleDescription(), QStringLiteral("Искать это слово"));
    // Tab from the field reaches it (past the box, Find and the empty list).
    for (int i = 0; i < 8 && QApplication::focusWidget() != near; ++i) pressAndRelease(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), near);
    pressAndRelease(Qt::Key_Space);
    EXPECT_EQ(window()->field()->text(), QStringLiteral("таймер"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window()->status()->text().startsWith(QStringLiteral("Найдено")); }, 20000));
    EXPECT_FALSE(near->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window()->field());  // ready for the next word
}

TEST_F(WordFormsTest, GoingToARowHandsTheFormOnAndShowsItInTheUpperThird) {
    open();
    openSearch();
    type(QStringLiteral("машина"));
    QListWidget* list = window()->list();
    ASSERT_GT(list->count(), 3);
    // The last row: the furthest into its chapter, where scrolling shows.
    list->setFocus();
    pressAndRelease(Qt::Key_End);
    const int row = list->currentRow();
    const QListWidgetItem* item = list->item(row);
    const QString mark = item->text().mid(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
    pressAndRelease(Qt::Key_Return);
    auto& view = form->Memo1->model();
    ASSERT_GT(view.selLength(), 0);
    EXPECT_EQ(QString::fromStdU16String(core::cp1251::decode(view.selectedText())), mark);
    EXPECT_EQ(form->FindDialog1->findText(), mark);
    EXPECT_FALSE(form->FindDialog1->matchCase());
    const int at = view.rowOfOffset(view.selStart());
    const int top = form->Memo1->topRow(), visible = form->Memo1->visibleRowCount();
    EXPECT_GE(at, top);
    if (at - visible / 3 <= view.rowCount() - visible) {
        // The text reaches far enough below it: in the upper third.
        EXPECT_LE(at - top, visible / 3) << at << " " << top;
    } else {
        // Near the end of the text: scrolled as far as it goes.
        EXPECT_EQ(top, view.rowCount() - visible);
    }
    EXPECT_LT(at - top, visible - 1);
}

TEST_F(WordFormsTest, ClearedTheMatchCaseBoxWorksAgainAndTypingWaitsForEnter) {
    open();
    openSearch();
    QTest::mouseClick(window()->wordFormsBox(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_TRUE(window()->matchCaseBox()->isEnabled());
    window()->field()->setFocus();
    typeKeys(window()->field(), QStringLiteral("машину"));
    QTest::qWait(400);  // longer than the pause: nothing is searched without Enter
    EXPECT_EQ(window()->status()->text(), QString());
    EXPECT_EQ(window()->list()->count(), 0);
}

}  // namespace

namespace {

double channel(int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double luminance(QRgb p) {
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}
double contrast(QRgb a, QRgb b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The marked occurrence of a row as drawn, measured on the picture: the
// colour behind it (the commonest in its box) against its letters' colour
// (the one standing furthest from it), in a light, a dark and a
// high-contrast palette, the row selected and not.
TEST_F(WordFormsTest, TheMarkedOccurrenceKeepsItsContrastOnScreen) {
    open();
    openSearch();
    type(QStringLiteral("машина"));
    QListWidget* list = window()->list();
    ASSERT_GT(list->count(), 1);
    const struct {
        const char* name;
        QColor base, text, highlight, highlightedText;
    } schemes[] = {
        {"light", Qt::white, Qt::black, QColor(0x30, 0x8C, 0xC6), Qt::white},
        {"dark", QColor(0x1E, 0x1E, 0x1E), QColor(0xEE, 0xEE, 0xEE), QColor(0x3D, 0xAE, 0xE9), Qt::white},
        {"high contrast", Qt::black, Qt::white, QColor(0x1A, 0xEB, 0xFF), Qt::black},
    };
    for (const auto& s : schemes) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, s.base);
        palette.setColor(QPalette::Text, s.text);
        palette.setColor(QPalette::Highlight, s.highlight);
        palette.setColor(QPalette::HighlightedText, s.highlightedText);
        list->setPalette(palette);
        list->setCurrentRow(1);
        for (const int row : {0, 1}) {
            const QListWidgetItem* item = list->item(row);
            const QImage shot = list->viewport()->grab().toImage();
            // The row's part on the screen: a row longer than the list runs on
            // past its right edge.
            const QRect rowRect = list->visualItemRect(item).intersected(list->viewport()->rect());
            // The mark's box: where the row is not drawn in its own
            // background along the top of the row (the tint reaches there,
            // letters do not); for the selected row, where the bold text
            // stands by the font's measure.
            const QString text = item->text();
            const int start = item->data(Qt::UserRole).toInt(), length = item->data(Qt::UserRole + 1).toInt();
            QFont bold = list->font();
            bold.setBold(true);
            int x0 = rowRect.left() + 2 + QFontMetrics(list->font()).horizontalAdvance(text.left(start)) +
                     list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
            int width = QFontMetrics(bold).horizontalAdvance(text.mid(start, length));
            if (row == 0) {
                // Unselected: the tint is the commonest colour of the row
                // after the row's own background; its box is where it lies.
                std::map<QRgb, int> all;
                for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
                    for (int x = rowRect.left(); x <= rowRect.right(); ++x) ++all[shot.pixel(x, y) | 0xFF000000u];
                all.erase(s.base.rgb() | 0xFF000000u);
                ASSERT_FALSE(all.empty());
                const QRgb tint =
                    std::max_element(all.begin(), all.end(), [](auto a, auto b) { return a.second < b.second; })->first;
                int first = rowRect.right(), last = -1;
                for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
                    for (int x = rowRect.left(); x <= rowRect.right(); ++x)
                        if ((shot.pixel(x, y) | 0xFF000000u) == tint)
                            first = std::min(first, x), last = std::max(last, x);
                x0 = first - 2;
                width = last - first + 5;
            }
            std::map<QRgb, int> counts;
            for (int y = rowRect.top() + 2; y < rowRect.bottom() - 1; ++y)
                for (int x = x0 + 2; x < x0 + width - 2; ++x) ++counts[shot.pixel(x, y) | 0xFF000000u];
            ASSERT_FALSE(counts.empty());
            const QRgb behind = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                    return a.second < b.second;
                                })->first;
            QRgb letters = behind;
            for (const auto& [colour, n] : counts)
                if (n >= 3 && contrast(colour, behind) > contrast(letters, behind)) letters = colour;
            EXPECT_GE(contrast(letters, behind), 4.5)
                << s.name << (row == 1 ? ", selected" : "") << ": " << std::hex << letters << " on " << behind;
        }
    }
}

}  // namespace
