// The one translation context: every buffer, table, slot, flag and counter of a run,
// under the names the translator's routines use. One instance per run; nothing at file
// scope, so one process can run many translations side by side (the tests do).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "context/codes.h"
#include "context/literal.h"
#include "context/names.h"

namespace tavik {

class Platform;

// LF bytes behind every text read from a file: a scan for a line end always stops.
inline constexpr std::size_t TAIL = 10;

// Whether a token (null for none) is exactly the word w; the token's length is not
// needed: the compare stops at its first byte that differs.
inline bool is(const char* t, std::string_view w) {
    if (!t) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (t[i] != w[i] || t[i] == '\0') return false;
    return t[w.size()] == '\0';
}

// A byte the scanner overwrote with NUL, to be put back.
struct Saved {
    char* at;
    char byte;
};

// The text of a constant as it is written ("#12", "#-5", "$ff"), kept in place: at
// most "#$" and the digits an operand may have.
class Immtext {
public:
    Immtext() = default;
    Immtext(std::string_view t) { assign(t.data(), t.data() + t.size()); }
    Immtext(const char* t) : Immtext(std::string_view(t)) {}
    void assign(const char* from, const char* to) {
        n_ = static_cast<std::uint8_t>(std::min<std::size_t>(static_cast<std::size_t>(to - from), CAP));
        if (n_) std::memcpy(text_, from, n_);
        text_[n_] = '\0';
    }
    void clear() { *this = Immtext(); }
    bool empty() const { return n_ == 0; }
    std::size_t size() const { return n_; }
    char operator[](std::size_t i) const { return text_[i]; }
    operator std::string_view() const { return {text_, n_}; }
    friend bool operator==(const Immtext& a, std::string_view b) { return std::string_view(a) == b; }
    friend std::string operator+(const Immtext& a, const char* b) { return std::string(a) + b; }
    friend std::ostream& operator<<(std::ostream& o, const Immtext& t) { return o << std::string_view(t); }

private:
    static constexpr std::size_t CAP = 22;
    char text_[CAP + 1] = {};
    std::uint8_t n_ = 0;
};

// One operand slot.
struct Operand {
    Oc cls = OC_IMM;
    std::uint8_t size = 0;
    std::int32_t value = 0;
    bool quick = false;
    bool neg = false;
    bool amp = false;
    Immtext imm;
    std::uint32_t varidx = 0;
    std::int32_t varoff = 0;
    Vb varbase = VB_NONE;  // the a5 area (Vptr) or an a6 frame (Lcptr)
    Rf form = RF_NONE;
};

static_assert(std::is_trivially_copyable_v<Operand>);

// Sets a slot back to an empty constant.
inline void clearslot(Operand& o) { o = Operand{}; }

// One variable of the a5 area or of a frame.
struct Varentry {
    std::string_view name;
    std::uint8_t size;
    std::uint32_t func;  // the function number at the declaration
    std::int32_t offset;
    bool param = false;  // a parameter, above a6; a declared local lies below it
    bool named = false;  // written by its own name (an a5 variable), not by the operand's text
    bool renamed = false;  // written with "_X" and its function's number: another bears the name
    bool maybe = false;    // in a part translated beside others: renamed if a frame before the part declared it
};

// One function of the system-call table or of the source.
struct Funcentry {
    const char* name = nullptr;
    const char* args = nullptr;  // the rest of its line, up to and including the LF
};

// One argument of the call being translated: its slot, the size it is pushed at
// (from the table, or its own suffix), how it is pushed, and the pool entry of a string.
struct Callarg {
    std::uint32_t slot;
    std::uint16_t size;
    bool reuse = false;  // from the result register, which still holds the variable
    bool addr = false;   // as an address, with pea
    std::int64_t strno = 0;
};

// One parameter of the header being translated.
struct Param {
    std::string_view name;
    std::uint8_t size;
    std::int32_t offset;
};

// One text searched for structures and equates.
struct Inclentry {
    std::string name;            // as recorded; a single blank for the source's own head
    const char* text = nullptr;  // null until the file has been read
    std::size_t size = 0;
    std::unique_ptr<char[]> owned;  // the text read from a file
    bool failed = false;         // could not be read: reported once, not tried again
    std::int64_t line = 0;       // the source line of its include directive
};

// One structure type.
struct Stype {
    std::string name;
    std::int32_t size = 0;
    bool cyclic = false;  // holds itself, through its fields: it has no size
};

// Per-line state: everything the start of a line sets back, in one place.
struct Lineflags {
    std::uint8_t Errcode = 0;
    bool Reported = false;
    bool Eol = false;
    char* Resumepos = nullptr;
    bool Opfound = false;
    std::uint8_t Sizesfx = 0;
    Saved Sfxpos{nullptr, 0};
    bool Notlabel = false;
    bool Elseflag = false;
    std::string_view Labtext;  // the label with its ':', in Labbuf
    Ef Emitform = EF_PLAIN;
    bool Oneop = false;
    bool Srconly = false;
    bool Addrword = false;
    bool Signed = false;
    bool Arith = false;
    Bk Brkind = BK_NONE;
    bool Incall = false;
    char* Bittext = nullptr;
    std::string_view Immsfx;
    std::string_view Target;  // the branch target word
    const char* Left = nullptr;   // the operand texts the statement writes: its first
    const char* Right = nullptr;  // operand (or the result register standing in) and its second
    std::uint8_t Mshift = 0;   // the multiply sequence: shift count,
    bool Madd = false;         // adds (else subtracts) of the multiplicand,
    std::uint32_t Mcount = 0;  // and how many
    int Opindex = 0;           // the statement's operator in Optab
    int Curslot = 0;           // the operand slot being classified
    std::string_view Mnem;     // the instruction a generator settled, without its suffix
    Sr Sizerule = SR_OPERAND;
    std::int8_t Opsize = 0;    // the operation size, or OS_ILLEGAL, OS_NOSIZE
    int Opndsize = 0;          // what operandsize gave, kept for the size rule
    // The slots of Tok and Opnd a long argument list reached (needslot): the start of
    // the next line clears these as well as the ones every line may write.
    std::size_t Slotend = 0;
};
static_assert(std::is_trivially_copyable_v<Lineflags>, "the start of a line resets it by one assignment");

// Slots that never move, however many a line takes: the first N in place, the
// others in a deque.
template <typename T, std::size_t N>
class Slots {
public:
    T& operator[](std::size_t i) { return i < N ? first_[i] : rest_[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? first_[i] : rest_[i - N]; }
    std::size_t size() const { return N + rest_.size(); }
    bool inplace(std::size_t i) const { return i < N; }  // one of the slots always there
    void resize(std::size_t n) {
        if (n > N) rest_.resize(n - N);
    }

private:
    std::array<T, N> first_{};
    std::deque<T> rest_;
};

// Copies n bytes; short texts, the most common, without a call.
inline void copybytes(char* to, const char* from, std::size_t n) {
    if (n < 4) {  // the shortest first: most texts written are a few bytes
        if (n == 0) return;
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n <= 16) {  // two words that may overlap
        std::uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else {
        std::memcpy(to, from, n);
    }
}

// The text written but not yet flushed: a buffer that appends copy straight into,
// grown only when a text is longer than the room left.
class Outbuf {
public:
    Outbuf() : buf_(new char[LEAST]), cap_(LEAST) {}
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return buf_.get(); }
    char back() const { return buf_[size_ - 1]; }
    void clear() { size_ = 0; }
    void shrink(std::size_t n) { size_ = n < size_ ? n : size_; }  // the first n bytes stay
    void append(const char* text, std::size_t n) { copybytes(extend(n), text, n); }
    // Room for n more bytes, counted as written: where they go.
    char* extend(std::size_t n) {
        if (cap_ - size_ < n) grow(n);
        char* at = buf_.get() + size_;
        size_ += n;
        return at;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    // The capacity it starts with and never goes below; more than a flush lets collect.
    static constexpr std::size_t LEAST = 32768;
    // extend for n bytes that LEAST holds together with those written (size() + n is
    // at most LEAST), without the test of the capacity.
    char* claim(std::size_t n) {
        char* at = buf_.get() + size_;
        size_ += n;
        return at;
    }
    Outbuf& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    Outbuf& operator+=(char c) {
        if (cap_ == size_) grow(1);
        buf_[size_++] = c;
        return *this;
    }
    operator std::string_view() const { return {buf_.get(), size_}; }
    friend bool operator==(const Outbuf& a, std::string_view b) { return std::string_view(a) == b; }
    friend std::ostream& operator<<(std::ostream& o, const Outbuf& b) { return o << std::string_view(b); }

private:
    void grow(std::size_t n) {
        const std::size_t cap = std::max(cap_ * 2, size_ + n);
        std::unique_ptr<char[]> bigger(new char[cap]);
        std::memcpy(bigger.get(), buf_.get(), size_);
        buf_ = std::move(bigger);
        cap_ = cap;
    }
    std::unique_ptr<char[]> buf_;
    std::size_t size_ = 0, cap_ = 0;
};

// The output buffer and the file it goes to.
struct Output {
    Outbuf Obuf;
    static constexpr std::size_t Omark = 19500;  // Obuf is written out once it passes this
    bool Oopen = false;
    int Ofile = -1;
    std::string Otemp;        // the file written, renamed over Pathbuf at the end
    bool Finalwrite = false;
    char Olast = '\0';        // the last byte written, also after a flush
};

// Blocks that comparisons open, and their labels.
struct Blocks {
    std::int32_t Blklevel = 1;
    std::vector<std::uint32_t> Blkstack = std::vector<std::uint32_t>(2, 1);  // the label of each level
    std::uint32_t Lcount = 2;  // the number of the next block label
    bool Newblockseen = false;
    std::int32_t Noendlabel = 0;  // the block level whose end needs no label: its if part ended in a jump
    bool Braceseen = false;
    std::uint8_t Jumpage = 0;  // lines since an unconditional jump inside a block
};

// The function being translated and its frame.
struct Function {
    bool Infunc = false;
    bool Prologued = false;   // its link is written
    std::int32_t Framesize = 0;
    bool Saverflag = false;
    char* Savertext = nullptr;  // the register list of SAVER
    std::uint32_t Funcno = 0;   // functions ended so far
    // "_X" and the number Xfor, as the frame names that function renames bear it:
    // formed once for a function, not for every such name written.
    std::uint32_t Xfor = 0;
    std::uint8_t Xlen = 3;
    char Xtext[12] = "_X0";  // "_X" and up to ten digits
};

// The label lists of the first pass.
struct Labels {
    Namelist Lbuf, Dlbuf, Eqbuf;  // code labels, data labels, equates
    std::size_t Headlen = 0;      // the bytes before the first function head
    bool Headseen = false;
    // Where parts of the source may start, for its translation side by side: heads
    // at least Cutsize bytes apart, the first head among them, each with the head
    // before it. Cutsize 0: no parts.
    struct Cut {
        std::size_t at, before;
    };
    std::size_t Cutsize = 0;
    std::vector<Cut> Cuts;
    std::size_t Lasthead = SIZE_MAX;
};

// The variables of the a5 area and of the frames. Only the frame of the function
// being translated is kept whole; of the frames before it, their names.
struct Variables {
    std::vector<Varentry> Vptr;
    Hashindex Vindex;                // the first entry of each name, as positions in Vptr
    std::vector<Varentry> Lcptr;     // the frame of function Framefunc
    Hashindex Lcindex;               // the first entry of each name, as positions in Lcptr
    std::uint32_t Framebase = 0;     // the number of Lcptr's first entry: entries of earlier frames
    std::uint32_t Framefunc = 0;
    Namelist Framenames{Hashindex::RARELY};  // every name a frame declared, once: the ended frames' first; asked only as a local is declared
    std::uint32_t Framestart = 0;    // the names of Framenames that the ended frames declared
    // Variables named like registers (d0, a7), in the a5 area and in Lcptr: while there
    // are none, a register's text needs no lookup.
    std::uint32_t A5regs = 0, Frameregs = 0;
    std::int32_t A5size = 0;  // the next free a5 offset, kept apart from the frames
    bool A5open = false;
};

// Include files, the structure types and equates found in them.
struct Includes {
    std::vector<Inclentry> Incl;
    std::uint32_t Inclcount = 0;  // the texts listed: the source's head and one per directive
    std::size_t Inclnext = 0;  // the first entry whose text has not been read
    std::vector<Stype> Stypes;
    std::unordered_map<std::string, std::size_t> Stfound;  // first type of a name with a size, or cyclic
    std::unordered_map<std::string, std::size_t> Stfirst;  // first type of a name
    std::unordered_map<std::string, std::pair<std::size_t, const char*>> Stheads;  // text and head line
    Viewmap<const char*> Equates;  // value of each '#' name found
    std::size_t Equindexed = 0;  // texts of Incl whose equates are in Equates
};

// The system-call table and the source's own functions.
struct Functable {
    std::string Funcspath;  // where the table was read from
    std::unique_ptr<char[]> Fbuf;
    std::size_t Fsize = 0;
    std::size_t Nsys = 0;  // indexed lines of the system part
    std::array<bool, 256> Sysfirst{};  // the bytes a name of the system part begins with
    std::vector<Funcentry> Funcp;
    Textstore Prototext;            // the names and argument texts of the source's own functions
    Viewmap<const char*> Argtexts;  // each distinct argument text of Prototext once
    Hashindex Ownindex;             // the own functions by name, from OWNFUNCS on
    // What the system part gives the calls of the run, found once (the table is
    // complete before the first line is translated): the index of each name called
    // that it holds, and the numbers of each of its lines read, in Signums at
    // Sigat[index] - 1, their count first. An own function, which the source may hold
    // many thousands of, is looked up and read at each call.
    Viewmap<std::int32_t> Called;
    std::vector<std::uint32_t> Sigat;
    std::vector<std::uint16_t> Signums;
};

// The call or head being translated.
struct Callstate {
    std::vector<Param> Tptr;  // the parameters of a head
    std::vector<Callarg> Args;  // the arguments of the call, selector first: Tok and Opnd slots
    char Seltext[12] = {};    // the text of a selector value pushed, for the line's Tok
    std::vector<std::uint16_t> Ownsig;  // the numbers of an own function's line, read for its call
    const char* Ownline = nullptr;      // the line they were read from (lines alike are kept once)
    std::vector<std::string> Traps;     // the lines that call each system function, made at its first call
};

// Where the last call's result was stored, while the register may still hold it.
struct Result {
    std::string_view Resname;  // the operand that received it, where its line holds it; empty: none
    bool Resreg = false;  // the result came in a0, else d0
    std::uint8_t Ressize = 0;   // the size it was stored at
    std::uint8_t Resfrom = 0;   // the size of the result itself
    Oc Rescls = OC_IMM;
    Vb Resbase = VB_NONE;
    std::int32_t Resoff = 0;
    std::uint32_t Residx = 0;
    std::uint8_t Resage = 0;   // lines since it was stored: 1 on its line, 2 on the next
    std::uint8_t Wordres = 0;  // call translations since a word or byte result came in d0
};

// The string constants of the run in entry order: their encodings, kept one behind
// the other.
class Constlist {
public:
    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    std::string_view operator[](std::size_t i) const { return texts_[i]; }
    void push_back(std::string_view text) { texts_.push_back({store_.keep(text), text.size()}); }
    // Takes the last entry back; its bytes stay in the store till the run ends.
    void pop_back() { texts_.pop_back(); }

    // The encodings in entry order.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        iterator(const Constlist& list, std::size_t i) : list_(&list), i_(i) {}
        std::string_view operator*() const { return (*list_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

    private:
        const Constlist* list_;
        std::size_t i_;
    };
    iterator begin() const { return {*this, 0}; }
    iterator end() const { return {*this, size()}; }

private:
    Viewlog texts_;
    Textstore store_;
};

// A short literal pooled lately: a copy of its bytes between the quotes (n of them)
// and the entry it got.
struct Seenlit {
    static constexpr std::size_t CAP = 48;
    char text[CAP];
    std::uint8_t n = 0;
    bool used = false;
    std::uint32_t strno = 0;
};

// The string constants of the whole run.
struct Pool {
    Constlist Cbuf;    // the pool, in entry order
    Hashindex Cindex;  // the entries by their encoding
    std::array<Seenlit, 64> Seen{};  // by the hash of the literal's bytes: one met again is not encoded again
    std::string Ctext;  // the encoding of the literal read last, kept for its room
    std::int64_t Strno = 0;  // the entry of the string encoded last
    std::size_t Cpos = 0;    // the first entry not yet written
};

// What d7, the scratch register of generated code, still holds.
struct D7cache {
    bool D7const = false;  // the constant D7value
    std::int32_t D7value = 0;
    std::string_view D7var;  // the long variable's text, where its line holds it, while D7varage is not 0
    std::uint8_t D7varage = 0;
};

// What a part translated beside others throws where it cannot go on: a report, an
// include file, an a5 declaration, the end directive, output beyond its room. The
// part is translated again in order.
struct Abandon {};

// A part of the source translated beside other parts (driver/parallel.cpp). What the
// part cannot know of the parts before it is written as a mark, settled when the parts
// are joined in order: a block label's number (relative to Lbase), a pool entry (the
// part's own number), the end of a function's pool, and a frame name's "_X" (the
// function number relative to Fbase; for a name only the frames before the part can
// tell, whether it is renamed at all).
struct Chunkrun {
    std::uint32_t Lbase = 0, Fbase = 0;
    char* Out = nullptr;        // where the part's output goes, Room bytes; null: it is not kept
    std::size_t Room = 0, Used = 0;
    std::size_t Poolend = SIZE_MAX;   // the output's size behind its last pool mark
    std::size_t Pools[2] = {SIZE_MAX, SIZE_MAX};  // the values of its last two pool marks
    Viewmap<std::uint32_t> Maybes;    // the names a mark may rename, each with its number
    std::vector<std::string_view> Maybelist;
    // Obuf's texts, as it hands them on.
    void take(const char* text, std::size_t n) {
        if (Out) {
            if (Room - Used < n) throw Abandon{};
            std::memcpy(Out + Used, text, n);
        }
        Used += n;
    }
};

struct Context {
    explicit Context(Platform& p) : os(p) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Platform& os;  // files, environment, console

    // command line and source
    std::string Pathbuf;         // the source path, later the output path
    std::string Srcpath;         // the source path as given
    std::string Progpath;        // the program's own path as invoked
    std::size_t Srcsize = 0;     // bytes of the text, without the LF bytes behind it
    std::unique_ptr<char[]> Sbuf;  // the text, then LF bytes; never moves
    char* Srcpos = nullptr;
    std::int64_t Lineno = 0;
    int Status = 0;              // 1 once a source error has been reported
    bool Gnu = false;            // reports in the GNU form, on the report stream

    // scanner
    std::vector<char*> Tok = std::vector<char*>(19, nullptr);
    std::vector<Saved> Savech;
    char* Tokend = nullptr;
    std::uint8_t Tokmarks = 0;  // the Bytemarks of the bytes of the token nexttok ended last

    // the current line: its state, its operand slots, and its text for reports
    Lineflags L;
    Slots<Operand, 17> Opnd;  // grows with long argument lists; never moves
    // What a report shows: the instruction field of the last line that reached it, read
    // from where it stands (Linefrom, with Linedot the '.' of a size suffix cut off its
    // first word), or a text of Linebuf where Linefrom is null.
    const char* Linefrom = nullptr;
    const char* Linedot = nullptr;
    std::string Linebuf;
    std::string Labbuf;   // the text of L.Labtext

    Output out;
    Labels lab;
    Variables var;
    Includes inc;
    Functable sys;
    Blocks blk;
    Function fn;
    Callstate call;
    Result res;
    Pool pool;
    D7cache d7;
    Chunkrun* Worker = nullptr;  // set while the context translates a part beside others
};

}  // namespace tavik
