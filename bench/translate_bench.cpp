// Translation time over generated sources of growing size. Every list that grows
// with the source grows here too (labels, data labels, equates, functions, locals,
// globals, string constants, blocks), so a lookup that scans its list shows up as
// time per byte rising with the size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/driver.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// One function of the generated source; n makes every name in it unique.
std::string function(long n) {
    std::string s;
    const std::string id = std::to_string(n);
    s += "MAX" + id + " equ " + id + "\r\n";
    s += "tab" + id + "\tdc.w 1,2,3\r\n";
    s += "WORD glob" + id + "\r\n";
    s += "f" + id + "(a.w, b.l) {\r\n";
    s += "WORD i" + id + " j\r\nLONG total" + id + "\r\n";
    s += "; body of f" + id + "\r\n";
    s += "\ti" + id + " = 0\r\n";
    s += "loop" + id + ":\r\n";
    s += "\td0 = a\r\n\td0 += b\r\n\ttotal" + id + " += d0\r\n";
    s += "\tglob" + id + " = d0\r\n";
    s += "\ta0 = &tab" + id + "\r\n";
    s += "\td1 = #MAX" + id + "\r\n";
    s += "\ti" + id + " ++\r\n";
    s += "\ti" + id + " < 10 loop" + id + "\r\n";
    s += "\ttotal" + id + " != 0 {\r\n";
    s += "\t\tPutText(\"text " + id + "\\n\")\r\n";
    s += "\t} else {\r\n";
    s += "\t\tMoveTo(i" + id + ", 2)\r\n";
    s += "\t}\r\n";
    if (n > 0) s += "\td0 = f" + std::to_string(n - 1) + "(1, 2)\r\n";
    s += "\tmove.l\td0,d1\r\n";
    s += "}\r\n";
    return s;
}

class Quiet : public tavik::PosixPlatform {
public:
    Quiet() : PosixPlatform(stdout) {}
    void print(std::string_view) override {}
};

void BM_translate(benchmark::State& state) {
    const std::size_t want = static_cast<std::size_t>(state.range(0)) << 20;
    std::string source;
    for (long n = 0; source.size() < want; ++n) source += function(n);
    const fs::path dir = fs::temp_directory_path() / ("tavik-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(TAVIK_FUNCS, dir / "funcs", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "gen.s", std::ios::binary) << source;
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    char prog[] = "tavik", src[] = "gen.s";
    char* argv[] = {prog, src, nullptr};
    for (auto _ : state) {
        Quiet os;
        const int status = tavik::run(2, argv, os);
        if (status != 0) state.SkipWithError("the generated source did not translate cleanly");
    }
    fs::current_path(here);
    fs::remove_all(dir);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(source.size()));
}

}  // namespace

BENCHMARK(BM_translate)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
