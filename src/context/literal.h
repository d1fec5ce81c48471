// The encoding of a string literal into the operand list of a dc.b line: runs of
// plain characters in single quotes, escapes as numbers, a zero at the end
// ("Hi\n" gives 'Hi',10,0). Pure text work, so the pool can encode a kept literal
// again instead of keeping its encoding.
#pragma once

#include <string>

namespace tavik {

// Where the scan of a literal ended and what it met.
struct Literal {
    const char* end;   // the closing quote; for an open literal, where the scan stopped
    bool open;         // the line ended first: nothing is encoded
    bool badhex;       // a "\x" without a digit: the literal enters no pool
};

// Encodes the literal whose opening quote is at quote into text (emptied first).
Literal encodelit(const char* quote, std::string& text);
// The closing quote of the literal at quote, where encodelit ends it; null when the
// line ends first. What encodelit gives depends on the bytes between the two alone.
const char* litclose(const char* quote);

}  // namespace tavik
