// Writes the Windows read-me from its template: the line "@KEYS@" becomes
// the list of keys (behaviour::keyHelpText, from the key map), the rest is
// copied byte for byte (UTF-8 with a byte-order mark, CR LF).
//   vexlo-make-readme TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "keyhelp.h"
#include "utf8.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexlo-make-readme TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = "@KEYS@\r\n";
    const std::size_t at = text.find(mark);
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "vexlo-make-readme: cannot read %s\n", argv[1]);
        return 1;
    }
    if (at == std::string::npos) {
        std::fprintf(stderr, "vexlo-make-readme: no line @KEYS@ in %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text.substr(0, at) << core::utf8::fromUtf16(behaviour::keyHelpText()) << text.substr(at + mark.size());
    out.close();
    if (!out) {
        std::fprintf(stderr, "vexlo-make-readme: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
