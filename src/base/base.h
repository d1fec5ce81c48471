// The services every stage uses: the in-place scanner, the output buffer and file,
// the error reports and the stop of a run, and the reading of files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "context/chars.h"
#include "context/context.h"
#include "context/tables.h"

namespace tavik {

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
char* lineend(char* p);                  // the LF that ends the line holding p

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
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message of the run that belongs to no source line: printed as it stands, or in
// the GNU form "tavik: error: MESSAGE" on the report stream.
void say(Context& cx, std::string_view text);
// In the GNU form only: the places a file that was not found was looked for, in
// order, one note each behind where ("tavik" or "FILE:LINE").
void searched(Context& cx, const std::string& where, const std::vector<std::string>& places);
// Prints a message of the run from its table entry, formatted with the arguments.
template <typename... A>
void message(Context& cx, Msg code, A... args) {
    if constexpr (sizeof...(A) == 0)
        say(cx, Msgtab[code]);
    else
        say(cx, fmt(Msgtab[code], args...));
}
struct Stop {};  // what fatal() throws; only the run catches it
// The one way a run stops early: its message, then the stop.
template <typename... A>
[[noreturn]] void fatal(Context& cx, Msg code, A... args) {
    message(cx, code, args...);
    throw Stop{};
}

// files.cpp
// The size of a file, 0 when it cannot be opened (with a message) or is empty.
std::uint64_t getsize(Context& cx, const std::string& path);
// The size of a file, an empty one included; false (with a message) when it cannot be opened.
bool measure(Context& cx, const std::string& path, std::uint64_t& size);
// Reads up to size bytes of a file into buf; the number read, 0 on failure (with a message).
std::size_t getfile(Context& cx, const std::string& path, char* buf, std::size_t size);
// Reads the whole of a file the run cannot do without into a buffer (named name in a
// message) with TAIL LF bytes behind it, got its bytes; a file that cannot be read
// stops the run with its message. Null for an empty file.
std::unique_ptr<char[]> readwhole(Context& cx, const std::string& path, const char* name, std::size_t& got);

}  // namespace tavik
