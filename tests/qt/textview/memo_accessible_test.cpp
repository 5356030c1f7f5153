// What screen readers get from the text view: its text interface and its
// events (offscreen; events are taken from the controls' event sink, since
// Qt delivers none without a platform bridge).
#include <gtest/gtest.h>
#include <QAccessible>
#include <QRandomGenerator>
#include <QScrollBar>

#include <string>
#include <vector>

#include "chaptertext.h"
#include "core/charactermap.h"
#include "core/cp1251.h"
#include "qt/controls/accessible.h"
#include "qt/textview/memo.h"
#include "qt/textview/memo_accessible.h"

using core::Offset;
using platform::TMemo;

namespace {

using testsupport::viewBytes;

// ---- characters as text --------------------------------------------------

// Against the decoded text with each CR LF made "\n", over random texts full
// of breaks, lone CRs and LFs.
TEST(CharactersText, IsTheDecodedTextWithOneCharacterPerLineBreak) {
    // A fixed seed, so a failing round comes back on the next run.
    QRandomGenerator random(20240611);
    // Breaks and halves of breaks make up two of the five entries, so CR LF pairs, lone CRs and
    // LFs and mixtures such as CR CR LF turn up often. The last entry is a Cyrillic letter in
    // CP1251, a byte outside ASCII.
    const char alphabet[] = {'a', ' ', '\r', '\n', '\xE6'};
    std::string bytes;
    core::CharacterMap map(bytes);
    for (int round = 0; round < 200; ++round) {
        bytes.clear();
        // 0 to 39 bytes, so the empty text is among the rounds.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i) bytes += alphabet[random.bounded(5)];
        // One map serves all the rounds, so it has to be told that the bytes under it have
        // changed.
        map.invalidate();
        QString text = QString::fromStdU16String(core::cp1251::decode(bytes));
        // The bytes a CR LF CR decode to four characters and become three, "a\n\r": only the pair
        // shrinks, and a lone CR or LF stays as it is.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

        ASSERT_EQ(platform::charactersText(map, bytes, 0, map.characterCount()), text);
        // The added 1 lets `from` be the very end of the text, and `to` below runs from `from` to
        // that end inclusive. Empty ranges are thus tried both as equal ends and, with the ends
        // swapped, as reversed ones.
        const int from = random.bounded(map.characterCount() + 1);
        const int to = from + random.bounded(map.characterCount() - from + 1);
        ASSERT_EQ(platform::charactersText(map, bytes, from, to), text.mid(from, to - from));
        ASSERT_EQ(platform::charactersText(map, bytes, to, from), QString()) << "an empty range";
        ASSERT_EQ(platform::charactersText(map, bytes, -5, map.characterCount() + 5), text) << "clamped";
    }
}

// ---- the text view ---------------------------------------------------------

struct Captured {
    // The type decides which of the other fields are filled; the rest stay 0 or empty.
    QAccessible::Event type;
    int position;  // change position, caret, or selection start
    int end;       // selection end
    QString removed;
    QString inserted;
};

// A shown text view with a known text, and a record of the accessibility events it raises. Each
// test starts with an empty record, so what it finds there is its own doing.
class AccessibleMemo : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the set-up is in place before any view is
    // asked for its interface.
    static void SetUpTestSuite() { platform::installAccessibility(); }

    void SetUp() override {
        // The sink captures this fixture, which is why TearDown() has to take it away before the
        // object goes.
        platform::setAccessibleEventSink([this](QAccessibleEvent* e) { record(e); });
        memo.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
        memo.resize(2000, 300);  // no row wraps
        memo.show();
        memo.model().setText(viewBytes(kText.toStdU16String()));
        // Drops what the set-up itself raised, such as the update for the text just given.
        events.clear();
    }
    void TearDown() override { platform::setAccessibleEventSink({}); }

    void record(QAccessibleEvent* e) {
        // Other objects, such as the scroll bars, may report through the same sink.
        if (e->object() != &memo) return;
        Captured c{e->type(), 0, 0, {}, {}};
        // The type tells which event class may be cast to. A type without a case is still
        // recorded, so an unexpected event shows up in the counts.
        switch (e->type()) {
        case QAccessible::TextUpdated: {
            auto* u = static_cast<QAccessibleTextUpdateEvent*>(e);
            c.position = u->changePosition();
            c.removed = u->textRemoved();
            c.inserted = u->textInserted();
            break;
        }
        case QAccessible::TextCaretMoved:
            c.position = static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
            c.position = s->selectionStart();
            c.end = s->selectionEnd();
            break;
        }
        default: break;
        }
        events.push_back(c);
    }

    QAccessibleInterface* iface() { return QAccessible::queryAccessibleInterface(&memo); }
    QAccessibleTextInterface* text() { return iface()->textInterface(); }
    // Characters against the view's bytes, as the clients count them.
    core::CharacterMap map() const { return core::CharacterMap(memo.model().text()); }

    // Character offset of the first occurrence of `s` in the accessible text.
    int at(const QString& s) { return static_cast<int>(kText.indexOf(s)); }

    // Made to hold the awkward places: punctuation around a word, leading blanks, a tab, an empty
    // line and a last line without a break. The third line ends its sentence only by being empty,
    // as "Третья" has no full stop.
    static inline const QString kText = QStringLiteral(
        "Первая фраза. Вторая (тоже)! Третья\n"
        "  с отступом\tи табом\n"
        "\n"
        "Конец…");

    TMemo memo;
    std::vector<Captured> events;
};

TEST_F(AccessibleMemo, ReadOnlyMultiLineTextWithTheWholeTextAsValue) {
    ASSERT_NE(iface(), nullptr);
    EXPECT_EQ(iface()->role(), QAccessible::EditableText);
    const QAccessible::State state = iface()->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.focusable);
    EXPECT_FALSE(state.editable);
    EXPECT_EQ(iface()->text(QAccessible::Value), kText);
    memo.setAccessibleName(QStringLiteral("Текст главы"));
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("Текст главы"));

    ASSERT_NE(text(), nullptr);
    // Each line break counts as one character here, while the view's bytes hold two for it: three
    // breaks, so three bytes more than characters.
    EXPECT_EQ(text()->characterCount(), kText.size());
    // Two characters before the last line are the break that ends the second line and the one that
    // is the empty line.
    EXPECT_EQ(text()->text(at(QStringLiteral("Конец")) - 2, kText.size()), QStringLiteral("\n\nКонец…"));
    int start = 0, end = 0;
    EXPECT_EQ(text()->attributes(3, &start, &end), QStringLiteral("language:ru;"));  // one run, the program's language
    EXPECT_EQ(end, kText.size());
    EXPECT_EQ(iface()->childCount(), 0);
}

TEST_F(AccessibleMemo, CaretAndSelectionGoBothWays) {
    const core::TextModel& model = memo.model();
    const int konec = at(QStringLiteral("Конец"));

    text()->setCursorPosition(konec);
    // Clients count characters and the model counts bytes, so every comparison between them goes
    // through the map.
    EXPECT_EQ(model.caret(), map().toOffset(konec));
    EXPECT_EQ(model.selLength(), 0);
    EXPECT_EQ(model.text().substr(static_cast<std::size_t>(model.caret()), 1), "\xCA");  // 'К'
    EXPECT_EQ(text()->cursorPosition(), konec);
    EXPECT_EQ(text()->selectionCount(), 0);

    // The selection over the empty line: start is the anchor, end the caret.
    const int from = at(QStringLiteral("табом"));
    text()->setSelection(0, konec, from);
    EXPECT_EQ(model.anchor(), map().toOffset(konec));
    EXPECT_EQ(model.caret(), map().toOffset(from));
    EXPECT_EQ(memo.selectedUnicodeText(), QStringLiteral("табом\n\n"));
    ASSERT_EQ(text()->selectionCount(), 1);
    int start = -1, end = -1;
    text()->selection(0, &start, &end);
    // The ends come back in text order although the selection was made backwards; that the caret
    // is at the front shows only in cursorPosition().
    EXPECT_EQ(start, from);
    EXPECT_EQ(end, konec);
    EXPECT_EQ(text()->cursorPosition(), from);

    text()->removeSelection(0);
    EXPECT_EQ(model.selLength(), 0);
    EXPECT_EQ(text()->cursorPosition(), from);  // the caret stays
    // With nothing selected both ends are reported as 0, not as the caret's place.
    text()->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);

    text()->addSelection(0, 6);
    EXPECT_EQ(memo.selectedUnicodeText(), QStringLiteral("Первая"));

    // Changes made by the view show through the interface.
    memo.model().setSelection(map().toOffset(konec), static_cast<Offset>(memo.model().length()));
    text()->selection(0, &start, &end);
    EXPECT_EQ(text()->text(start, end), QStringLiteral("Конец…"));
}

// One place in the text and the items expected there, before it and after it. The text is found by
// search, so the table needs no hand-counted offsets.
struct ItemCase {
    const char* name;
    QAccessible::TextBoundaryType type;
    const char* near;  // UTF-8: the offset is where this first occurs
    int shift;         // added to that offset
    const char* at;
    const char* before;
    const char* after;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is a plain test, so the parameter comes in through WithParamInterface.
class AccessibleMemoItems : public AccessibleMemo, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(AccessibleMemoItems, AtBeforeAfter) {
    const ItemCase& c = GetParam();
    const int offset = at(QString::fromUtf8(c.near)) + c.shift;
    // The three calls share a signature, so a member pointer lets one loop body check them all.
    struct Query {
        const char* which;
        const char* expected;
        QString (QAccessibleTextInterface::*call)(int, QAccessible::TextBoundaryType, int*, int*) const;
    };
    for (const Query& q : {Query{"at", c.at, &QAccessibleTextInterface::textAtOffset},
                           Query{"before", c.before, &QAccessibleTextInterface::textBeforeOffset},
                           Query{"after", c.after, &QAccessibleTextInterface::textAfterOffset}}) {
        // Neither a real offset nor the -1 that stands for an error, so a call that leaves them
        // unset is noticed.
        int start = -2, end = -2;
        const QString got = (text()->*q.call)(offset, c.type, &start, &end);
        EXPECT_EQ(got, QString::fromUtf8(q.expected)) << q.which;
        EXPECT_EQ(got, text()->text(start, end)) << q.which << ": the offsets give the same text";
    }
}

// Items join up without gaps. A word takes its punctuation and the blanks after it, as in "(тоже)!
// ", while leading blanks and a line break are items of their own. "Третья" ends no sentence, so
// that one runs on over the next line up to and including the empty one. At the very end of the
// text there is no sentence, only one before it, but the line there is still the last one.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessibleMemoItems,
    ::testing::Values(
        ItemCase{"char", QAccessible::CharBoundary, "фраза", 0, "ф", " ", "р"},
        ItemCase{"char_line_break", QAccessible::CharBoundary, "\nКонец", 0, "\n", "\n", "К"},
        ItemCase{"char_first", QAccessible::CharBoundary, "Первая", 0, "П", "", "е"},
        ItemCase{"word_inside", QAccessible::WordBoundary, "Вторая", 3, "Вторая ", "фраза. ", "(тоже)! "},
        ItemCase{"word_on_trailing_blank", QAccessible::WordBoundary, "Первая ", 6, "Первая ", "", "фраза. "},
        ItemCase{"word_before_break", QAccessible::WordBoundary, "Третья", 0, "Третья", "(тоже)! ", "\n"},
        ItemCase{"word_leading_blanks", QAccessible::WordBoundary, "  с", 1, "  ", "\n", "с "},
        ItemCase{"word_tab", QAccessible::WordBoundary, "отступом", 0, "отступом\t", "с ", "и "},
        ItemCase{"word_last", QAccessible::WordBoundary, "Конец", 2, "Конец…", "\n", ""},
        ItemCase{"sentence_first", QAccessible::SentenceBoundary, "фраза", 0, "Первая фраза. ", "", "Вторая (тоже)! "},
        ItemCase{"sentence_over_lines", QAccessible::SentenceBoundary, "табом", 0, "Третья\n  с отступом\tи табом\n\n",
                 "Вторая (тоже)! ", "Конец…"},
        ItemCase{"sentence_end_of_text", QAccessible::SentenceBoundary, "Конец…", 6, "", "Конец…", ""},
        ItemCase{"line", QAccessible::LineBoundary, "отступом", 0, "  с отступом\tи табом\n",
                 "Первая фраза. Вторая (тоже)! Третья\n", "\n"},
        ItemCase{"line_empty", QAccessible::LineBoundary, "\n\n", 1, "\n", "  с отступом\tи табом\n", "Конец…"},
        ItemCase{"line_at_text_end", QAccessible::LineBoundary, "Конец…", 6, "Конец…", "\n", ""},
        ItemCase{"paragraph", QAccessible::ParagraphBoundary, "Вторая", 0, "Первая фраза. Вторая (тоже)! Третья\n", "",
                 "  с отступом\tи табом\n"},
        ItemCase{"whole_text", QAccessible::NoBoundary, "Вторая", 0,
                 "Первая фраза. Вторая (тоже)! Третья\n  с отступом\tи табом\n\nКонец…", "", ""}));

TEST_F(AccessibleMemo, OffsetsOutsideTheTextAreErrors) {
    int start = 0, end = 0;
    EXPECT_EQ(text()->textAtOffset(-1, QAccessible::WordBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    // The offset equal to the length is valid, as the cases at the end of the text show, so the
    // first wrong one is a step further.
    EXPECT_EQ(text()->textAfterOffset(kText.size() + 1, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
    EXPECT_EQ(text()->characterRect(kText.size() + 1), QRect());
}

TEST_F(AccessibleMemo, LinesAreDisplayRowsParagraphsDocumentLines) {
    memo.resize(160, 300);  // the first line wraps
    const int firstBreak = at(QStringLiteral("\n"));
    // Makes sure the line does wrap: were its break still in row 0, rows and paragraphs would be
    // the same and the test would prove nothing.
    ASSERT_GT(memo.model().rowOfOffset(map().toOffset(firstBreak)), 0);

    // The rows, read one after another, give the text back; each is a row of the view.
    QString joined;
    int offset = 0, start = 0, end = 0;
    // Each row has to start where the last one ended and to be longer than nothing. The second
    // check also keeps the loop from running for ever, as `offset` moves on only by way of `end`.
    while (offset < text()->characterCount()) {
        const QString row = text()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        ASSERT_EQ(start, offset);
        ASSERT_GT(end, start);
        // A row's first character must be one of the view's own row starts, not merely a place
        // that happens to join up.
        EXPECT_EQ(memo.model().rowStart(memo.model().rowOfOffset(map().toOffset(start))), map().toOffset(start));
        joined += row;
        offset = end;
    }
    EXPECT_EQ(joined, kText);

    const QString line = text()->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_LT(end, firstBreak);
    EXPECT_TRUE(kText.startsWith(line));
    // The paragraph runs past the wrap to the document's line break and includes it, hence the
    // added 1.
    EXPECT_EQ(text()->textAtOffset(0, QAccessible::ParagraphBoundary, &start, &end), kText.left(firstBreak + 1));
}

TEST_F(AccessibleMemo, CharacterGeometryMatchesTheView) {
    const int v = at(QStringLiteral("Вторая"));
    const QRect cell = text()->characterRect(v);
    // The view gives the cell relative to its viewport, while accessibility clients work in screen
    // coordinates.
    EXPECT_EQ(cell, QRect(memo.viewport()->mapToGlobal(memo.offsetRect(map().toOffset(v)).topLeft()),
                          memo.offsetRect(map().toOffset(v)).size()));
    EXPECT_EQ(text()->offsetAtPoint(cell.center()), v);
    EXPECT_EQ(text()->offsetAtPoint(cell.topLeft() + QPoint(cell.width() - 1, 0)),
              v);  // right edge, nearer the next caret place
    const QRect next = text()->characterRect(v + 1);
    // QRect::right() is the last column inside, so cells that touch differ by 1: left 10 and width
    // 7 give right 16, and the next cell starts at 17.
    EXPECT_EQ(next.left(), cell.right() + 1);
    EXPECT_EQ(next.top(), cell.top());
    // Past a line's end: its line break.
    const int lineBreak = at(QStringLiteral("\n"));
    const QRect breakCell = text()->characterRect(lineBreak);
    // The view is 2000 pixels wide, so 200 more to the right is still inside it, though well past
    // the end of the line.
    EXPECT_EQ(text()->offsetAtPoint(breakCell.center() + QPoint(200, 0)), lineBreak);
    // Left of the viewport there is no character, and -1 says so.
    EXPECT_EQ(text()->offsetAtPoint(memo.viewport()->mapToGlobal(QPoint(-5, 5))), -1);
}

TEST_F(AccessibleMemo, ScrollToSubstringShowsItsRows) {
    QString many;
    for (int i = 0; i < 300; ++i) many += QStringLiteral("Строка %1\n").arg(i);
    memo.model().setText(viewBytes(many.toStdU16String()));
    ASSERT_EQ(memo.topRow(), 0);
    // Searched in the new text; at() knows only kText.
    const int target = static_cast<int>(many.indexOf(QStringLiteral("Строка 200")));
    text()->scrollToSubstring(target, target + 10);
    const int row = memo.model().rowOfOffset(map().toOffset(target));
    // Going down, the wanted row becomes the last one visible: top row plus visible rows less 1.
    EXPECT_EQ(memo.topRow() + memo.visibleRowCount() - 1, row);  // scrolled just enough
    text()->scrollToSubstring(0, 3);
    EXPECT_EQ(memo.topRow(), 0);
    EXPECT_EQ(memo.model().caret(), 0);  // only the view moved
}

TEST_F(AccessibleMemo, EventsForTextCaretAndSelection) {
    // A new text: one update of the whole text, old text as spaces of its length.
    memo.model().setText(viewBytes(u"Да\nнет"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(events[0].position, 0);
    // Only the length of the old text is told, since the view no longer has its characters.
    EXPECT_EQ(events[0].removed, QString(kText.size(), QLatin1Char(' ')));
    EXPECT_EQ(events[0].inserted, QStringLiteral("Да\nнет"));
    EXPECT_EQ(events.size(), 1u) << "the caret stayed at 0";

    // The caret moves: its character offset, after the CR LF.
    events.clear();
    memo.model().setSelStart(5);
    // Bytes 0 and 1 are "Да", 2 and 3 the CR LF, 4 and 5 "н" and "е". Byte 5 is therefore
    // character 4, the break counting once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(events[0].position, 4);

    // A selection: both ends in characters, and the caret.
    events.clear();
    memo.model().setSelection(1, 6);
    // Byte 6 is character 5 by the same count. The selection is reported before the caret.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, QAccessible::TextSelectionChanged);
    EXPECT_EQ(events[0].position, 1);
    EXPECT_EQ(events[0].end, 5);
    EXPECT_EQ(events[1].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(events[1].position, 5);

    // Dropping it tells the selection is gone; setting the same again tells nothing.
    events.clear();
    memo.model().setSelStart(-1);
    // -1 drops the selection and leaves the caret where it was, so no caret event comes with it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, QAccessible::TextSelectionChanged);
    EXPECT_EQ(events[0].position, events[0].end);
    events.clear();
    memo.model().setSelStart(-1);
    EXPECT_TRUE(events.empty());

    // An edit in place (the about page's way) is an update too.
    memo.model().writeRow(0, "\xC4\xE0!");  // "Да!"
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, QAccessible::TextUpdated);
    // The whole text is reported, not just the row written: 6 characters go, "Да", a break and
    // "нет", and 7 come.
    EXPECT_EQ(events[0].removed.size(), 6);
    EXPECT_EQ(events[0].inserted, QStringLiteral("Да!\nнет"));
    EXPECT_EQ(text()->characterCount(), 7);
}

}  // namespace
