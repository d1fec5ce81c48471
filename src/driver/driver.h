// The driver: the run from the command line to the written file, and the main loop
// that walks the source line by line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "context/context.h"

namespace tavik {

// run.cpp: one translation; the exit status (0 clean, 1 errors reported, 2 stopped).
int run(int argc, char** argv, std::FILE* console);
int run(int argc, char** argv, Platform& os);
// The output path for a source path: cut at the first '.' of its last element, ".asm" behind.
std::string outpath(const std::string& source);

// cmdline.cpp
extern const char* const BANNER;  // "Tavik  Version 1.37\n"
void usage(Context& cx);
// Answers "--help" or "--version" given as the only argument; false for a source name.
bool askinfo(Context& cx, std::string_view arg);

// mainloop.cpp
// Translates up to stop (a line start), or to the end of the text and its final write.
void mainloop(Context& cx, const char* stop = nullptr);

// parallel.cpp: the bytes a part of the loaded source takes at least when it is to be
// translated in parts side by side, 0 when it is not (the first pass finds the cuts).
std::size_t cutsize(Context& cx);
// Translates the source in parts side by side, to the final write; false when it is
// translated in order instead (and nothing was done).
bool sidebyside(Context& cx);

}  // namespace tavik
