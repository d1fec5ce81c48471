// The one translation context: every buffer, table, slot, flag and counter of a run,
// under the names the translator's routines use. One instance per run; nothing at file
// scope, so one process can run many translations side by side (the tests do).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "context/codes.h"

namespace tavik {

class Platform;

// LF bytes behind every text read from a file: a scan for a line end always stops.
inline constexpr std::size_t TAIL = 10;

// Whether a token (null for none) is exactly the word w.
inline bool is(const char* t, std::string_view w) { return t && std::string_view(t) == w; }

// A byte the scanner overwrote with NUL, to be put back.
struct Saved {
    char* at;
    char byte;
};

// A list of names in definition order whose lookup is exact and first hit wins,
// answered through a hash index instead of a walk of the list.
class Namelist {
public:
    void add(std::string_view name);
    bool has(std::string_view name) const { return index_.count(name) != 0; }
    std::size_t size() const { return names_.size(); }
    const std::string& operator[](std::size_t i) const { return names_[i]; }

private:
    std::deque<std::string> names_;  // stable addresses: the index keys point into them
    std::unordered_map<std::string_view, std::uint32_t> index_;
};

// One operand slot.
struct Operand {
    Oc cls = OC_IMM;
    std::uint8_t size = 0;
    std::int32_t value = 0;
    bool quick = false;
    bool neg = false;
    bool amp = false;
    std::string imm;
    std::uint32_t varidx = 0;
    std::int32_t varoff = 0;
    Vb varbase = VB_NONE;  // the a5 area (Vptr) or an a6 frame (Lcptr)
    Rf form = RF_NONE;
};

// Sets a slot back to an empty constant, field by field: its text keeps its storage.
inline void clearslot(Operand& o) {
    const Operand empty;
    o.cls = empty.cls;
    o.size = empty.size;
    o.value = empty.value;
    o.quick = o.neg = o.amp = false;
    o.imm.clear();
    o.varidx = empty.varidx;
    o.varoff = empty.varoff;
    o.varbase = empty.varbase;
    o.form = empty.form;
}

// One variable of the a5 area or of a frame.
struct Varentry {
    const char* name;
    std::uint8_t size;
    std::uint32_t func;  // the function number at the declaration
    std::int32_t offset;
    bool param = false;  // a parameter, above a6; a declared local lies below it
    std::string out = {};  // the name written for an a5 variable, when it is not its own
};

// One function of the system-call table or of the source.
struct Funcentry {
    const char* name = nullptr;
    const char* args = nullptr;  // the rest of its line, up to and including the LF
};

// One parameter of the header being translated.
struct Param {
    const char* name;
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
    bool Passthru = false;
    bool Elseflag = false;
    std::string Labtext;
    Ef Emitform = EF_PLAIN;
    bool Oneop = false;
    bool Srconly = false;
    bool Addrword = false;
    bool Signed = false;
    bool Arith = false;
    Bk Brkind = BK_NONE;
    bool Incall = false;
    char* Bittext = nullptr;
    std::string Immsfx;
    char* Target = nullptr;  // the branch target word
    const char* Left = nullptr;   // the operand texts the statement writes: its first
    const char* Right = nullptr;  // operand (or the result register standing in) and its second
    std::uint8_t Mshift = 0;   // the multiply sequence: shift count,
    bool Madd = false;         // adds (else subtracts) of the multiplicand,
    std::uint32_t Mcount = 0;  // and how many
    int Opindex = 0;           // the statement's operator in Optab
    int Curslot = 0;           // the operand slot being classified
    std::string Mnem;          // the instruction a generator settled, without its suffix
    Sr Sizerule = SR_OPERAND;
    std::int8_t Opsize = 0;    // the operation size, or OS_ILLEGAL, OS_NOSIZE
};

// The output buffer and the file it goes to.
struct Output {
    std::string Obuf;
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
    std::string Ltext;         // the label last formatted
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
};

// The label lists of the first pass.
struct Labels {
    Namelist Lbuf, Dlbuf, Eqbuf;  // code labels, data labels, equates
    std::size_t Headlen = 0;      // the bytes before the first function head
    bool Headseen = false;
};

// The variables of the a5 area and of the frames.
struct Variables {
    std::vector<Varentry> Vptr;
    std::vector<Varentry> Lcptr;
    std::unordered_map<std::string_view, std::uint32_t> Vindex;  // first entry of a name
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> Lcindex;  // per name, in order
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
    std::unordered_map<std::string, const char*> Equates;  // value of each '#' name found
    std::size_t Equindexed = 0;  // texts of Incl whose equates are in Equates
};

// The system-call table and the source's own functions.
struct Functable {
    std::string Funcspath;  // where the table was read from
    std::unique_ptr<char[]> Fbuf;
    std::size_t Fsize = 0;
    std::size_t Nsys = 0;  // indexed lines of the system part
    std::vector<Funcentry> Funcp;
    std::deque<std::string> Prototext;  // the texts of the source's own prototypes
    std::unordered_map<std::string_view, std::int32_t> Ownindex;
};

// The call or head being translated.
struct Callstate {
    // The numbers of the called function's table line (Sigfield); grows with long lists.
    std::vector<std::uint16_t> Sig = std::vector<std::uint16_t>(15, 0);
    std::vector<Param> Tptr;        // the parameters of a head
    std::deque<std::string> Names;  // parameter names, kept for the whole run
};

// Where the last call's result was stored, while the register may still hold it.
struct Result {
    std::string Resname;  // the operand that received it; empty: none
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

// The string constants of the whole run.
struct Pool {
    std::deque<std::string> Cbuf;  // the pool, in entry order
    std::unordered_map<std::string_view, std::int64_t> Cindex;
    std::int64_t Strno = 0;  // the entry of the string encoded last
    std::size_t Cpos = 0;    // the first entry not yet written
};

// What d7, the scratch register of generated code, still holds.
struct D7cache {
    bool D7const = false;  // the constant D7value
    std::int32_t D7value = 0;
    std::string D7var;     // the long variable, while D7varage is not 0
    std::uint8_t D7varage = 0;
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

    // the current line: its state, its operand slots, and its text for reports
    Lineflags L;
    std::deque<Operand> Opnd = std::deque<Operand>(17);  // grows with long argument lists; never moves
    std::string Linebuf;  // the instruction field of the last line that reached it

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
};

}  // namespace tavik
