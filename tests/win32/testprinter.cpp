// The printer of the end-to-end tests under Wine: Wine's own PostScript
// driver on a port that the test's Wine prefix writes to a file, made the
// default printer. The driver reads the printer's description
// (testprinter.ppd) from the drivers' folder, where the test puts it.
//   vexlo-win-testprinter add NAME PORT
//   vexlo-win-testprinter remove NAME
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

int removePrinter(wchar_t* name) {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(name, &printer, &access)) return 0;  // none is as good
    const BOOL removed = DeletePrinter(printer);
    ClosePrinter(printer);
    if (!removed) std::fprintf(stderr, "DeletePrinter failed: %lu\n", GetLastError());
    return removed ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"remove" && argc == 3) return removePrinter(argv[2]);
    if (command != L"add" || argc != 4) {
        std::fputs("usage: vexlo-win-testprinter add NAME PORT | remove NAME\n", stderr);
        return 64;
    }
    argv += 1;
    std::wstring driver = L"Wine PostScript Driver";
    std::wstring path = L"wineps.drv";
    std::wstring data = L"testprinter.ppd";
    DRIVER_INFO_3W d{};
    d.cVersion = 3;
    d.pName = driver.data();
    d.pDriverPath = path.data();
    d.pDataFile = data.data();
    d.pConfigFile = path.data();
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&d));  // already there is as good

    std::wstring processor = L"WinPrint", datatype = L"RAW";
    PRINTER_INFO_2W p{};
    p.pPrinterName = argv[1];
    p.pPortName = argv[2];
    p.pDriverName = driver.data();
    p.pPrintProcessor = processor.data();
    p.pDatatype = datatype.data();
    p.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&p));
    if (!printer && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        std::fprintf(stderr, "AddPrinter failed: %lu\n", GetLastError());
        return 1;
    }
    if (printer) ClosePrinter(printer);
    if (!SetDefaultPrinterW(argv[1])) {
        std::fprintf(stderr, "SetDefaultPrinter failed: %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
