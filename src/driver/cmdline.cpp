// What the command line asks besides a translation: the usage, and "--help" and
// "--version" given as the only argument. Every other argument is a source file name,
// so a source named "--help" is still translated when it is written "./--help".
#include <string_view>

#include "base/base.h"
#include "driver/driver.h"
#include "platform/platform.h"

#ifndef TAVIK_VERSION
#error "TAVIK_VERSION is set by the build from the project's version"
#endif

namespace tavik {

const char* const BANNER = "Tavik  Version " TAVIK_VERSION "\n";

void usage(Context& cx) {
    if (cx.Gnu) {
        cx.os.printerr("tavik: error: No source file specified\nUsage: tavik sourcefile.ext\n");
        return;
    }
    message(cx, MS_USAGE);
}

bool askinfo(Context& cx, std::string_view arg) {
    if (arg == "--version") {
        cx.os.print(BANNER);
        return true;
    }
    if (arg != "--help") return false;
    cx.os.print(BANNER);
    cx.os.print(
        "\n"
        "Usage: tavik sourcefile.ext\n"
        "       tavik --help | --version\n"
        "\n"
        "Translates sourcefile.ext, 68000 assembler with high-level statements, into\n"
        "plain 68000 assembler in sourcefile.asm (the name cut at its first '.').\n"
        "The system-call table \"funcs\" is looked for in the current directory, along\n"
        "PATH, beside the program and in ../share/tavik beside its bin directory;\n"
        "include files in the current directory and along VIZOZAZ.\n"
        "TAVIK_DIAGNOSTICS=gnu writes reports as FILE:LINE: error: MESSAGE on\n"
        "standard error. Exit status: 0 clean, 1 errors reported, 2 stopped early.\n"
        "\n"
        "The manual page: man tavik\n");
    return true;
}

}  // namespace tavik
