// The fuzz target: one input is one run over files in memory. Its first byte chooses
// the files and the caps; the rest is the source, then (split at the bytes FF FE)
// the other files the first byte names:
//   bits 0-1  0: the source alone; 1: and the include files inc.i, sub/more.i;
//             2: and a "funcs" of its own, then inc.i; 3: as 1, the source in src/
//   bit 2     an earlier output stands where the output goes
//   bits 3-5  the cap of every read of the second run (but those of the sample
//             "funcs", the same in every run); bits 6-7 that of every write
// Every input runs twice, uncapped and capped, and both runs must agree. Each must
// end with status 0, 1 or 2; with 0 or 1 an output whose every line ends in CR LF;
// with 2 the earlier output (or none) as it was; never a temporary file left or a
// file it read changed. A broken rule aborts, which the fuzzer reports.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "driver/driver.h"
#include "memos.h"

namespace tavik::fuzz {
namespace {

constexpr std::size_t READCAPS[8] = {1, 3, 5, 7, 13, 127, 509, 4093};
constexpr std::size_t WRITECAPS[4] = {1, 3, 13, 4099};
constexpr std::string_view SEP = "\xff\xfe";
constexpr std::string_view EARLIER = "; an earlier output\r\n";

std::string Sample;  // the sample "funcs", read once at start-up

[[noreturn]] void broken(const char* rule, const Memos& os) {
    std::fprintf(stderr, "broken: %s\nconsole:\n%s\n", rule, os.console.c_str());
    std::abort();
}

struct Layout {
    std::string source = "prog.s", output = "prog.asm";
    std::map<std::string, std::string> files;  // what the run starts with, by path
};

Layout layout(std::uint8_t ctl, std::string_view rest) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t sep = rest.find(SEP, at);
        parts.emplace_back(rest.substr(at, sep == std::string_view::npos ? sep : sep - at));
        if (sep == std::string_view::npos) break;
        at = sep + SEP.size();
    }
    Layout l;
    const int mode = ctl & 3;
    if (mode == 3) {
        l.source = "src/prog.s";
        l.output = "src/prog.asm";
    }
    l.files[l.source] = parts[0];
    l.files["funcs"] = mode == 2 && parts.size() > 1 ? parts[1] : Sample;
    const std::vector<std::string> names =
        mode == 2 ? std::vector<std::string>{"", "inc.i"} : std::vector<std::string>{"inc.i", "sub/more.i"};
    for (std::size_t i = 0; mode != 0 && i < names.size() && i + 1 < parts.size(); ++i)
        if (!names[i].empty()) l.files[names[i]] = parts[i + 1];
    if (ctl & 4) l.files[l.output] = EARLIER;
    return l;
}

struct Outcome {
    int status;
    std::string console;
    std::map<std::string, std::string> files;
};

Outcome translate(const Layout& l, std::size_t readcap, std::size_t writecap) {
    Memos os;
    for (const auto& [path, text] : l.files) os.files[path].data = text;
    os.files["funcs"].capped = l.files.at("funcs") != Sample;  // the same at every run: read whole
    os.readcap = readcap;
    os.writecap = writecap;
    std::string arg0 = "tavik", arg1 = l.source;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const int status = run(2, argv, os);

    if (status < 0 || status > 2) broken("a status of 0, 1 or 2", os);
    if (os.openfiles() != 0) broken("every file closed", os);
    std::map<std::string, std::string> after;
    for (const auto& [path, f] : os.files) after[path] = f.data;
    for (const auto& [path, text] : l.files) {
        if (path == l.output) continue;
        const auto a = after.find(path);
        if (a == after.end() || a->second != text) broken("every file it read unchanged", os);
    }
    for (const auto& [path, text] : after)
        if (!l.files.count(path) && path != l.output) broken("no temporary file left", os);
    const auto out = after.find(l.output);
    if (status == 2) {
        const auto before = l.files.find(l.output);
        const bool same = before == l.files.end() ? out == after.end()
                                                  : out != after.end() && out->second == before->second;
        if (!same) broken("with status 2 the earlier output, or none, as it was", os);
    } else {
        if (out == after.end()) broken("with status 0 or 1 an output", os);
        const std::string& o = out->second;
        for (std::size_t i = 0; i < o.size(); ++i)
            if (o[i] == '\n' && (i == 0 || o[i - 1] != '\r')) broken("every line of the output ends in CR LF", os);
        if (!o.empty() && o.back() != '\n') broken("the output's last line ends in CR LF", os);
    }
    return {status, os.console, after};
}

}  // namespace
}  // namespace tavik::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream in(TAVIK_FUNCS, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    tavik::fuzz::Sample = s.str();
    if (tavik::fuzz::Sample.empty()) {
        std::fprintf(stderr, "cannot read the sample table %s\n", TAVIK_FUNCS);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavik::fuzz;
    if (size == 0) return 0;
    const std::uint8_t ctl = data[0];
    const Layout l = layout(ctl, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const Outcome whole = translate(l, 0, 0);
    const Outcome capped = translate(l, READCAPS[(ctl >> 3) & 7], WRITECAPS[(ctl >> 6) & 3]);
    if (whole.status != capped.status || whole.console != capped.console || whole.files != capped.files) {
        std::fprintf(stderr, "broken: capped reads and writes give the same result\n");
        std::abort();
    }
    return 0;
}
