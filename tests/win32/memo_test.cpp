// The text view's edit control with a long chapter, in a window of its own
// under Wine (memo_test.sh gives it a display): the text comes into the
// control a piece at a time while the window goes on answering, and what
// the reader sees, selects and copies is the whole chapter's throughout.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/cp1251.h"
#include "win32/memo.h"

namespace {

// About 2 MB of CR LF lines of varying length, Russian and Latin words, some
// lines longer than a row and some empty, one word of 30 000 letters and a
// line of 9 000 characters: dozens of pieces, long lines in steps.
std::string longChapter() {
    static const char* const words[] = {"\xEC\xE8\xF1\xF1\xE8\xFF", "actor.near", "\xF2\xE0\xE9\xEC\xE5\xF0", "if",
                                        "\xF1\xEA\xF0\xE8\xEF\xF2", "then",       "\xE7\xEE\xED\xE0",         "end"};
    std::string text;
    unsigned seed = 7;
    int line = 0;
    while (text.size() < 2 * 1024 * 1024) {
        const int count = line % 17 == 0 ? 0 : 1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 40;
        for (int i = 0; i < count; ++i) {
            if (i) text += ' ';
            text += words[(seed >> 8) % 8];
            seed = seed * 1103515245u + 12345u;
        }
        if (line == 100) text += std::string(30000, '\xF4');
        if (line == 5000)
            for (int i = 0; i < 1500; ++i) text += "\xF1\xEB\xEE\xE2\xEE ";
        text += "\r\n";
        ++line;
    }
    return text;
}

std::wstring wideOf(const std::string& bytes) {
    const std::u16string text = core::cp1251::decode(bytes);
    return {text.begin(), text.end()};
}

std::wstring controlText(HWND edit) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Runs the window's messages while `busy` holds (a minute at most).
template <typename Busy>
void pumpWhile(Busy busy) {
    const ULONGLONG deadline = GetTickCount64() + 60000;
    MSG message;
    while (busy() && GetTickCount64() < deadline) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
}

void pumpUntilLoaded(const win::Memo& memo) {
    pumpWhile([&] { return memo.loading(); });
    ASSERT_FALSE(memo.loading()) << "the text was not all in after a minute";
}

// The rows of `edit` are those of `twin`: rows spread over the text, the
// last ones among them (each look-up walks the control's rows from the top).
void expectSameRows(HWND edit, HWND twin) {
    const LRESULT rows = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    ASSERT_EQ(rows, SendMessageW(twin, EM_GETLINECOUNT, 0, 0));
    for (LRESULT row = 1; row < rows; row += row < rows - 50 ? 97 : 1)
        ASSERT_EQ(SendMessageW(edit, EM_LINEINDEX, row, 0), SendMessageW(twin, EM_LINEINDEX, row, 0)) << "row " << row;
}

int editChildren(HWND window) {
    int count = 0;
    for (HWND child = FindWindowExW(window, nullptr, L"Edit", nullptr); child;
         child = FindWindowExW(window, child, L"Edit", nullptr))
        ++count;
    return count;
}

HFONT font(int height) {
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
}

class LongText : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"STATIC", L"memo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        small_ = font(11);
        large_ = font(22);
        memo_.create(window_, 1, RECT{8, 8, 561, 537}, small_, nullptr);
        SetFocus(memo_.handle());
    }
    void TearDown() override {
        DestroyWindow(window_);
        DeleteObject(small_);
        DeleteObject(large_);
    }

    HWND window_ = nullptr;
    HFONT small_ = nullptr, large_ = nullptr;
    win::Memo memo_;
    const std::string text_ = longChapter();
};

TEST_F(LongText, ComesInPiecesAndEndsAsGivenAtOnce) {
    memo_.setText(text_);
    // At once: the start is in the control, the view's text is the whole.
    const int heldFirst = GetWindowTextLengthW(memo_.handle());
    EXPECT_TRUE(memo_.loading());
    EXPECT_GT(heldFirst, 0);
    EXPECT_LT(heldFirst, static_cast<int>(text_.size()));
    EXPECT_EQ(memo_.wholeText(), text_);
    EXPECT_EQ(memo_.length(), static_cast<core::Offset>(text_.size()));
    EXPECT_EQ(memo_.selStart(), 0);

    pumpUntilLoaded(memo_);
    EXPECT_EQ(controlText(memo_.handle()), wideOf(text_));
    EXPECT_EQ(memo_.wholeText(), text_);

    // The rows are those of the same text put into the control in one go.
    win::Memo twin;
    twin.create(window_, 2, RECT{8, 8, 561, 537}, small_, nullptr);
    ASSERT_TRUE(SetWindowTextW(twin.handle(), wideOf(text_).c_str()));
    ASSERT_GT(SendMessageW(memo_.handle(), EM_GETLINECOUNT, 0, 0), 10000);
    expectSameRows(memo_.handle(), twin.handle());
}

TEST_F(LongText, TopRowAndSelectionStayWhileTheRestComes) {
    memo_.setText(text_);
    memo_.setFirstVisible(2000);
    memo_.setSelStart(2100);
    memo_.setSelLength(25);
    const core::Offset top = memo_.firstVisible();
    ASSERT_TRUE(memo_.loading());
    pumpUntilLoaded(memo_);
    EXPECT_EQ(memo_.firstVisible(), top);
    EXPECT_EQ(memo_.selStart(), 2100);
    EXPECT_EQ(memo_.selLength(), 25);
}

TEST_F(LongText, PlaceFurtherDownIsBroughtInAtOnce) {
    memo_.setText(text_);
    const auto target = static_cast<core::Offset>(text_.size()) - 500;
    memo_.setSelStart(target);
    memo_.setSelLength(3);
    EXPECT_EQ(memo_.selStart(), target);
    EXPECT_EQ(memo_.selLength(), 3);
    EXPECT_EQ(memo_.selectedText(), text_.substr(static_cast<std::size_t>(target), 3));

    memo_.setText(text_);
    const auto deep = static_cast<core::Offset>(text_.size()) * 2 / 3;
    memo_.setFirstVisible(deep);
    EXPECT_TRUE(memo_.loading());
    EXPECT_EQ(SendMessageW(memo_.handle(), EM_LINEFROMCHAR, static_cast<WPARAM>(deep), 0),
              SendMessageW(memo_.handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST_F(LongText, SelectAllCopiesAndKeepsTheWholeText) {
    memo_.setText(text_);
    // Ctrl+A while the text comes: the selection reaches what has come, and
    // both the copy and the selection are the whole text's.
    SendMessageW(memo_.handle(), EM_SETSEL, 0, -1);
    ASSERT_TRUE(memo_.loading());
    SendMessageW(memo_.handle(), WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(window_));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_TRUE(copied == wideOf(text_)) << "copied " << copied.size() << " of " << text_.size() << " characters";

    pumpUntilLoaded(memo_);
    EXPECT_EQ(memo_.selStart(), 0);
    EXPECT_EQ(memo_.selLength(), static_cast<core::Offset>(text_.size()));
}

TEST_F(LongText, NewFontKeepsTheTopCharacterAndSelection) {
    for (const bool whileLoading : {false, true}) {
        SCOPED_TRACE(whileLoading ? "while the text comes" : "with the text all in");
        memo_.setText(text_);
        if (!whileLoading) pumpUntilLoaded(memo_);
        memo_.setFirstVisible(400000);
        memo_.setSelStart(400100);
        memo_.setSelLength(10);
        const core::Offset topChar = memo_.firstVisible();
        memo_.setFont(large_);
        const auto firstRow = SendMessageW(memo_.handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
        EXPECT_EQ(SendMessageW(memo_.handle(), EM_LINEFROMCHAR, static_cast<WPARAM>(topChar), 0), firstRow);
        EXPECT_EQ(memo_.selStart(), 400100);
        EXPECT_EQ(memo_.selLength(), 10);
        EXPECT_EQ(memo_.wholeText(), text_);
        pumpUntilLoaded(memo_);
        EXPECT_EQ(controlText(memo_.handle()), wideOf(text_));
        EXPECT_EQ(SendMessageW(memo_.handle(), EM_GETFIRSTVISIBLELINE, 0, 0), firstRow);
        memo_.setFont(small_);
    }
}

// Far down, the view keeps its font and answers while a hidden control takes
// the text in the new one; that control then takes the view's place.
TEST_F(LongText, NewFontFarDownComesInASecondControl) {
    for (const bool whileLoading : {false, true}) {
        SCOPED_TRACE(whileLoading ? "while the text comes" : "with the text all in");
        memo_.setText(text_);
        if (!whileLoading) pumpUntilLoaded(memo_);
        const auto deep = static_cast<core::Offset>(text_.size()) * 4 / 5;
        memo_.setFirstVisible(deep);
        memo_.setSelStart(deep + 100);
        memo_.setSelLength(10);
        const core::Offset topChar = memo_.firstVisible();
        HWND before = memo_.handle();
        memo_.setFont(large_);
        ASSERT_TRUE(memo_.changingFont());
        EXPECT_EQ(memo_.handle(), before);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(before, WM_GETFONT, 0, 0)), small_);
        EXPECT_EQ(memo_.firstVisible(), topChar);
        EXPECT_EQ(editChildren(window_), 2);
        EXPECT_EQ(FindWindowExW(window_, nullptr, L"Edit", nullptr), before) << "the view is not found first";

        pumpWhile([&] { return memo_.changingFont(); });
        ASSERT_FALSE(memo_.changingFont()) << "the new font had not come after a minute";
        HWND now = memo_.handle();
        EXPECT_NE(now, before);
        EXPECT_FALSE(IsWindow(before));
        EXPECT_EQ(editChildren(window_), 1);
        EXPECT_TRUE(IsWindowVisible(now));
        EXPECT_EQ(GetDlgCtrlID(now), 1);
        EXPECT_EQ(GetFocus(), now);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(now, WM_GETFONT, 0, 0)), large_);
        EXPECT_EQ(SendMessageW(now, EM_LINEFROMCHAR, static_cast<WPARAM>(topChar), 0),
                  SendMessageW(now, EM_GETFIRSTVISIBLELINE, 0, 0));
        EXPECT_EQ(memo_.selStart(), deep + 100);
        EXPECT_EQ(memo_.selLength(), 10);
        EXPECT_EQ(memo_.wholeText(), text_);

        pumpUntilLoaded(memo_);
        EXPECT_EQ(controlText(now), wideOf(text_));
        // The rows are those of a view that had the font from the start.
        win::Memo twin;
        twin.create(window_, 2, RECT{8, 8, 561, 537}, large_, nullptr);
        twin.setText(text_);
        pumpUntilLoaded(twin);
        expectSameRows(now, twin.handle());
        DestroyWindow(twin.handle());
        memo_.setFont(small_);
        pumpWhile([&] { return memo_.changingFont(); });
    }
}

// A new text, or another font, while a new font is on its way.
TEST_F(LongText, NewTextOrFontWhileTheNewFontComes) {
    memo_.setText(text_);
    HWND view = memo_.handle();
    memo_.setFirstVisible(static_cast<core::Offset>(text_.size()) - 1000);
    memo_.setFont(large_);
    ASSERT_TRUE(memo_.changingFont());
    memo_.setText("\xCE\xE4\xED\xE0\r\n");
    EXPECT_FALSE(memo_.changingFont());
    EXPECT_EQ(memo_.handle(), view);
    EXPECT_EQ(editChildren(window_), 1);
    EXPECT_EQ(controlText(view), L"\x041E\x0434\x043D\x0430\r\n");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0)), large_) << "the new text is not in the new font";
    pumpWhile([] { return false; });

    // The last of two fonts asked for is the one that comes.
    memo_.setText(text_);
    memo_.setFirstVisible(static_cast<core::Offset>(text_.size()) - 1000);
    HFONT middle = font(16);
    memo_.setFont(middle);
    memo_.setFont(large_);
    EXPECT_EQ(editChildren(window_), 2);
    pumpWhile([&] { return memo_.changingFont(); });
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(memo_.handle(), WM_GETFONT, 0, 0)), large_);
    DeleteObject(middle);
}

TEST_F(LongText, NewFontOnAShortTextWithALongLine) {
    // 22 000 letters without a blank, then short lines: put back in steps.
    std::string text(22000, '\xE0');
    for (int i = 0; i < 200; ++i) text += "\r\n\xEA\xEE\xED\xE5\xF6 text";
    memo_.setText(text);
    EXPECT_FALSE(memo_.loading());
    memo_.setFirstVisible(22500);
    memo_.setSelStart(22600);
    memo_.setSelLength(4);
    const core::Offset topChar = memo_.firstVisible();
    memo_.setFont(large_);
    EXPECT_FALSE(memo_.loading());
    EXPECT_EQ(controlText(memo_.handle()), wideOf(text));
    EXPECT_EQ(SendMessageW(memo_.handle(), EM_LINEFROMCHAR, static_cast<WPARAM>(topChar), 0),
              SendMessageW(memo_.handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_EQ(memo_.selStart(), 22600);
    EXPECT_EQ(memo_.selLength(), 4);
    // The rows are those the control makes of the text at that font in one go.
    win::Memo twin;
    twin.create(window_, 2, RECT{8, 8, 561, 537}, large_, nullptr);
    ASSERT_TRUE(SetWindowTextW(twin.handle(), wideOf(text).c_str()));
    const LRESULT rows = SendMessageW(memo_.handle(), EM_GETLINECOUNT, 0, 0);
    ASSERT_EQ(rows, SendMessageW(twin.handle(), EM_GETLINECOUNT, 0, 0));
    for (LRESULT row = 0; row < rows; ++row)
        ASSERT_EQ(SendMessageW(memo_.handle(), EM_LINEINDEX, row, 0), SendMessageW(twin.handle(), EM_LINEINDEX, row, 0))
            << "row " << row;
}

TEST_F(LongText, NewTextOrClearEndsTheLoading) {
    memo_.setText(text_);
    ASSERT_TRUE(memo_.loading());
    memo_.setText("\xCE\xE4\xED\xE0 \xF1\xF2\xF0\xEE\xEA\xE0.\r\n");
    EXPECT_FALSE(memo_.loading());
    EXPECT_EQ(memo_.length(), 14);
    EXPECT_EQ(controlText(memo_.handle()), wideOf("\xCE\xE4\xED\xE0 \xF1\xF2\xF0\xEE\xEA\xE0.\r\n"));
    memo_.setText(text_);
    memo_.clear();
    EXPECT_FALSE(memo_.loading());
    EXPECT_EQ(memo_.length(), 0);
    EXPECT_EQ(memo_.wholeText(), "");
}

}  // namespace
