// The driver: the run from the command line to the written file, the in-place
// scanner, the main loop, blocks and function frames, the output, the reports.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "context/context.h"

namespace tavik {

// run.cpp: one translation; the exit status (0 clean, 1 errors reported, 2 stopped).
int run(int argc, char** argv, std::FILE* console);
int run(int argc, char** argv, Platform& os);
// The size of a file, 0 when it cannot be opened (with a message) or is empty.
std::uint64_t getsize(Context& cx, const std::string& path);
// The size of a file, an empty one included; false (with a message) when it cannot be opened.
bool measure(Context& cx, const std::string& path, std::uint64_t& size);
// Reads up to size bytes of a file into buf; the number read, 0 on failure (with a message).
std::size_t getfile(Context& cx, const std::string& path, char* buf, std::size_t size);
// The output path for a source path: cut at the first '.' of its last element, ".asm" behind.
std::string outpath(const std::string& source);

// cmdline.cpp
extern const char* const BANNER;  // "Tavik  Version 1.37\n"
void usage(Context& cx);
// Answers "--help" or "--version" given as the only argument; false for a source name.
bool askinfo(Context& cx, std::string_view arg);

// scanner.cpp: the only code that writes NUL into Sbuf.
char* nexttok(Context& cx, char* p);
void cutat(Context& cx, char* p);        // a recorded cut at p
void overwrite(Context& cx, char* p, char c);  // a recorded change of one byte
void putback(Context& cx);               // every cut of the line back, list kept
void restorecuts(Context& cx);           // every cut back, list emptied
void keepcuts(Context& cx);              // list emptied, the cuts stay
void undocut(Context& cx);               // the most recent cut back
void cutcolon(char* tok);                // a column-1 label's colon, not recorded
void cutsuffix(Context& cx, char* tok);  // ".b", ".w", ".l" of the last token, not recorded
void putsuffix(Context& cx);             // the '.' of that suffix back
void copystruct(Context& cx);
void resumeline(Context& cx);
bool blank(char c);                      // a byte of 0x20 or less
char* lineend(char* p);                  // the LF that ends the line holding p

// mainloop.cpp
void mainloop(Context& cx);

// blocks.cpp
void newblock(Context& cx);
void mklabel(Context& cx, std::uint32_t n);
void prologue(Context& cx);  // writes the function's prologue when it is still due
void blockend(Context& cx);  // a '}' after blanks
void funcend(Context& cx);   // a '}' in column 1
void putconsts(Context& cx); // the string constants not yet written

// output.cpp
void outstr(Context& cx, std::string_view text);
void outline(Context& cx, std::string_view text);
void flushcheck(Context& cx);
void putfile(Context& cx);
void finalwrite(Context& cx);
void dropoutput(Context& cx);  // removes a half-written output after a failure
char lastbyte(const Context& cx);
void unwrite(Context& cx, std::size_t n);  // takes the last n bytes written back

// diag.cpp
void report(Context& cx);
void seterr(Context& cx, Err code);
// The line from start to its end as written, the bytes the scanner cut put back.
std::string aswritten(const Context& cx, const char* start);
// Reports code on the line that begins at start, shown as written.
void reportas(Context& cx, Err code, const char* start);
[[noreturn]] void fatal(Context& cx, std::string_view message);
// A message of the run that belongs to no source line: printed as it stands, or in
// the GNU form "tavik: error: MESSAGE" on the report stream.
void say(Context& cx, std::string_view message);
// In the GNU form only: the places a file that was not found was looked for, in
// order, one note each behind where ("tavik" or "FILE:LINE").
void searched(Context& cx, const std::string& where, const std::vector<std::string>& places);
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavik
