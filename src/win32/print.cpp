/*
 * Prints the view's text through the system's print dialog and GDI. PrintControl::print lays the
 * text out for the default printer first, to give the dialog a page count, then measures the
 * chosen printer and lays out again only if that is needed. runJob alternates one step of the job
 * with emptying the message queue, which is how Cancel gets through: the progress window sets a
 * flag on runJob's stack. DcTarget draws with a device context and font it does not own, so
 * print() keeps both alive until the job has ended.
 */
#include "win32/print.h"

// PrintDlgEx is declared with COM (its callback interfaces): objbase.h first.
#include <objbase.h>

#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "behaviour/printjob.h"
#include "win32/boxes.h"
#include "win32/wintext.h"

namespace print = behaviour::print;

namespace win {

namespace {

// The printer's face for the view's "MS Sans Serif", which has no outlines
// to print with: its TrueType form.
constexpr const wchar_t* kPrintFace = L"Microsoft Sans Serif";

// The font, the page and the page rule's terms for one printer.
struct Measured {
    HFONT font = nullptr;
    print::PageFrame frame;
    core::Metrics metrics;

    Measured() = default;
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;
    ~Measured() {
        if (font) DeleteObject(font);
    }
    // Compares the results that decide the layout. The font handle is left out, since two
    // measurements create two fonts even when their numbers agree.
    bool sameAs(const Measured& o) const {
        return frame == o.frame && metrics.advance == o.metrics.advance && metrics.width == o.metrics.width &&
               metrics.tabStop == o.metrics.tabStop;
    }
};

std::unique_ptr<Measured> measure(HDC dc, const std::wstring& face) {
    auto m = std::make_unique<Measured>();
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // The negative height asks for the character height without internal leading. Points become
    // device pixels at 72 to the inch: 12 points at 600 dpi would be 100 pixels.
    m->font = CreateFontW(-static_cast<int>(std::lround(print::kFontPoints * dpiY / 72.0)), 0, 0, 0, FW_NORMAL, FALSE,
                          FALSE, FALSE, RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          face.empty() ? VARIABLE_PITCH | FF_SWISS : FIXED_PITCH | FF_MODERN,
                          face.empty() ? kPrintFace : face.c_str());
    const HGDIOBJ old = SelectObject(dc, m->font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // Zeroed, so the bytes skipped in the loop keep a width of 0.
    std::array<core::Fixed, 256> advance{};
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n' || b == '\t') continue;  // the layout places tabs; line breaks take no room
        // The table is indexed by the text's byte, but the width measured is that of the character
        // runText turns it into.
        const std::u16string ch = print::runText(std::string(1, static_cast<char>(b)));
        SIZE size{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(ch.data()), 1, &size);
        advance[static_cast<std::size_t>(b)] = size.cx * core::kFixedOne;
    }
    // GDI does not delete a font that is still selected, so the old one goes back before Measured
    // can come to free this one.
    SelectObject(dc, old);
    m->frame = print::pageFrame({GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT),
                                 GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY), dpiX, dpiY,
                                 static_cast<int>(tm.tmHeight + tm.tmExternalLeading)});
    m->metrics = print::bodyMetrics(m->frame, advance, tm.tmAveCharWidth);
    return m;
}

std::unique_ptr<print::Pagination> paginate(const Measured& m, std::string text) {
    auto pages = std::make_unique<print::Pagination>(std::move(text), m.metrics, m.frame.rowsPerPage);
    // In steps; between them the windows are repainted (no input is taken).
    MSG msg;
    while (!pages->step())
        while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
    return pages;
}

// The job's sheets: GDI on the printer's device context.
class DcTarget final : public print::PrintTarget {
public:
    // Borrows the device context and the font: neither is freed here, and both must outlive the
    // job.
    DcTarget(HDC dc, HFONT font, std::wstring docName) : dc_(dc), font_(font), docName_(std::move(docName)) {}

    bool beginJob() override {
        DOCINFOW doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = docName_.c_str();
        return StartDocW(dc_, &doc) > 0;
    }
    bool beginPage() override {
        if (StartPage(dc_) <= 0) return false;
        // A new sheet may start with the device context as it was made.
        SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0, 0, 0));
        // With these flags TextOutW takes x and y as the run's top left corner and ignores the
        // current position.
        SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        return true;
    }
    void drawText(const print::Box& b, std::u16string_view text, bool centred) override {
        // RECT wants edges, not sizes: left 100 and width 50 give right 150. DT_VCENTER works only
        // together with DT_SINGLELINE, and DT_NOPREFIX prints an ampersand as itself.
        RECT r{b.left, b.top, b.left + b.width, b.top + b.height};
        const std::wstring w = wide(text);
        DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &r,
                  (centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    void drawRun(int x, int y, std::u16string_view text) override {
        // wchar_t is 16 bits on Windows, like char16_t, so the run is drawn without a copy.
        TextOutW(dc_, x, y, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
    }
    bool endPage() override { return EndPage(dc_) > 0; }
    bool endJob() override { return EndDoc(dc_) > 0; }
    void abortJob() override { AbortDoc(dc_); }

private:
    HDC dc_;
    HFONT font_;
    std::wstring docName_;
};

// The window that shows a job's progress: its text and a Cancel button.
constexpr wchar_t kProgressClass[] = L"VexloPrintProgress";
constexpr int kProgressText = 100;

// Cancelling only raises the flag; the window stays until runJob sees the flag and destroys it.
// The pointer is still null while the window is being created, hence the test.
LRESULT CALLBACK progressProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
        if (auto* stop = reinterpret_cast<bool*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) *stop = true;
        return 0;
    }
    // The close box becomes a Cancel, so that DefWindowProcW does not destroy the window under the
    // running job.
    if (msg == WM_CLOSE) return SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The window keeps the address in `stop`, which must stay valid until the window is destroyed. It
// is created hidden, and nullptr means that the job runs without it.
HWND openProgress(HWND owner, bool* stop) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // A static local runs its initialiser once, so later jobs reuse the registered class.
    static const ATOM registered = [instance] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = progressProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kProgressClass;
        return RegisterClassW(&wc);
    }();
    (void)registered;
    const int width = 320, height = 120;
    RECT o{};
    GetWindowRect(owner, &o);
    RECT frame{0, 0, width, height};
    // Grows the client size to the outer size. Left and top become negative, so the width is a
    // difference: -3 to 323 gives 326.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // Centred over the owner: edges at 100 and 900 with a width of 326 give x = (1000 - 326) / 2 =
    // 337.
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kProgressClass, wide(print::kPrintTitle).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, (o.left + o.right - w) / 2,
                                  (o.top + o.bottom - h) / 2, w, h, owner, nullptr, instance, nullptr);
    if (!window) return nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(stop));
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND text = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 16, 20, width - 32, 24, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressText)), instance, nullptr);
    HWND cancel = CreateWindowExW(0, L"BUTTON", wide(print::kStopButton).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, (width - 96) / 2, 64, 96, 28,
                                  window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), instance, nullptr);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(cancel, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;  // shown once the job has run a moment
}

bool hasPrinter() {
    DWORD needed = 0, count = 0;
    // With no buffer the call only reports the bytes it would need; none needed means no printer
    // is listed.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    return needed > 0;
}

HDC defaultPrinterDc() {
    DWORD size = 0;
    // The first call yields the size with the terminating null, which the resize below cuts off: 6
    // becomes 5 for a five-letter name. The caller deletes the device context returned.
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return nullptr;
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return nullptr;
    name.resize(size > 0 ? size - 1 : 0);
    return CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
}

// The progress window comes up once a job has taken this long: a short
// one ends before it would only flash.
constexpr ULONGLONG kProgressDelayMs = 300;

// Runs the job to its end, a page at a time, the owner disabled and the
// progress window's messages taken between pages.
void runJob(HWND owner, print::PrintJob& job, print::PrintTarget& target) {
    bool stop = false;
    EnableWindow(owner, FALSE);
    HWND progress = openProgress(owner, &stop);
    HWND text = progress ? GetDlgItem(progress, kProgressText) : nullptr;
    const ULONGLONG began = GetTickCount64();
    bool shown = false;
    bool quit = false;
    for (;;) {
        if (text) SetWindowTextW(text, wide(job.progress()).c_str());
        // Looked at only between steps, so a slow page can delay the window beyond the limit.
        if (progress && !shown && GetTickCount64() - began >= kProgressDelayMs) {
            ShowWindow(progress, SW_SHOW);
            SetFocus(GetDlgItem(progress, IDCANCEL));
            shown = true;
        }
        MSG msg;
        // The queue is emptied before the next page, so a Cancel already waiting takes effect
        // before more is printed.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Taking WM_QUIT removes it from the queue. It ends the job here and is posted again
            // below, so that the program's own loop still sees it.
            if (msg.message == WM_QUIT) {
                quit = true;
                stop = true;
                break;
            }
            // Gives a plain window a dialog's keys, such as Tab and Esc. A message it has handled
            // must not be dispatched again.
            if (progress && IsDialogMessageW(progress, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (stop) {
            job.cancel(target);
            break;
        }
        if (!job.printNext(target)) break;
    }
    // Enabled before the progress window goes: with its owner still disabled, Windows would
    // activate some other window instead.
    EnableWindow(owner, TRUE);
    if (progress) DestroyWindow(progress);
    SetActiveWindow(owner);
    if (quit) PostQuitMessage(0);
}

}  // namespace

PrintControl::PrintControl(HWND owner, Source source) : owner_(owner), source_(std::move(source)) {}

void PrintControl::print() {
    // Messages are dispatched while this runs, so a second call can arrive before the first
    // returns. Done clears the flag on whichever path leaves the function.
    if (busy_) return;
    busy_ = true;
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};

    if (!hasPrinter()) {
        showErrorBox(owner_, wide(print::kNoPrinterText));
        return;
    }
    // The pages for the default printer, so that the dialog knows how many.
    const std::wstring face = source_.face ? source_.face() : std::wstring();
    std::unique_ptr<Measured> setup;
    std::unique_ptr<print::Pagination> pages;
    // Without a default printer `pages` stays null, and the dialog gets 0xFFFF as its highest
    // page. The measurements do not depend on this device context once taken, so it can go at
    // once.
    if (HDC dc = defaultPrinterDc()) {
        setup = measure(dc, face);
        pages = paginate(*setup, source_.text(false));
        DeleteDC(dc);
    }

    std::array<PRINTPAGERANGE, 16> ranges{};
    PRINTDLGEXW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner_;
    // PD_USEDEVMODECOPIESANDCOLLATE leaves copies and collation to the printer driver, so no copy
    // count is read back below.
    pd.Flags = PD_RETURNDC | PD_NOCURRENTPAGE | PD_NOWARNING | PD_USEDEVMODECOPIESANDCOLLATE |
               (source_.hasSelection() ? 0 : PD_NOSELECTION);
    pd.nMinPage = 1;
    pd.nMaxPage = pages ? static_cast<DWORD>(pages->pageCount()) : 0xFFFF;
    pd.nMaxPageRanges = static_cast<DWORD>(ranges.size());
    pd.lpPageRanges = ranges.data();
    pd.nStartPage = START_PAGE_GENERAL;
    const HRESULT result = PrintDlgExW(&pd);
    // The dialog allocates both blocks and leaves them to the caller, whatever button was pressed.
    // The device context it returns does not need them.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (FAILED(result) || pd.dwResultAction != PD_RESULT_PRINT || !pd.hDC) {
        if (pd.hDC) DeleteDC(pd.hDC);
        if (FAILED(result)) {
            const DWORD why = CommDlgExtendedError();
            const bool noPrinter = why == PDERR_NODEFAULTPRN || why == PDERR_NODEVICES;
            showErrorBox(owner_, wide(noPrinter ? print::kNoPrinterText : print::kNoDialogText));
        }
        return;  // cancelled in the dialog: nothing to say
    }
    const HDC dc = pd.hDC;
    const bool selectionOnly = (pd.Flags & PD_SELECTION) != 0;
    // Stays empty unless page numbers were chosen; "2-4, 7" gives the spans {2, 4} and {7, 7}.
    std::vector<print::PageSpan> spans;
    if (pd.Flags & PD_PAGENUMS)
        for (DWORD i = 0; i < pd.nPageRanges; ++i)
            spans.push_back({static_cast<int>(ranges[i].nFromPage), static_cast<int>(ranges[i].nToPage)});

    // The printer or paper chosen may measure otherwise than the default's.
    std::unique_ptr<Measured> chosen = measure(dc, face);
    // The first layout covers the whole text, so it serves again only when the whole text is
    // printed and both printers measure alike. Drawing uses the chosen printer's font either way.
    if (!pages || selectionOnly || !setup || !chosen->sameAs(*setup))
        pages = paginate(*chosen, source_.text(selectionOnly));

    const std::u16string header = source_.header();
    DcTarget target(dc, chosen->font, wide(header));
    print::PrintJob job(*pages, chosen->frame, header, std::move(spans));
    runJob(owner_, job, target);
    DeleteDC(dc);
    // Asked for after runJob has enabled the owner again, so that the box opens over a working
    // window.
    const std::u16string failure = job.failureText();
    if (!failure.empty()) showErrorBox(owner_, wide(failure));
}

}  // namespace win
