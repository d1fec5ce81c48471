// Runs one golden case: translates <name>.s in a fresh temporary directory beside a
// copy of the sample "funcs" and compares the output file, the console and the exit
// status with the expected files beside the case:
//   <name>.asm   the exact output file; without it no output file may be written
//   <name>.out   the exact console, banner included; without it only the banner
//   <name>.rc    the exit status; required beside an .out, else the status is 0
//   <name>.err   the exact standard error; without it standard error stays empty
//   <name>.env   lines VAR=value set for the run; "@" in a value is the temporary directory
//   <name>.tree  lines "path<TAB>content" of files to make in the temporary directory
//                ("@" in path or content is that directory, \r and \n are CR and LF)
// The source's first line is a comment saying what the case pins (an empty source
// excepted). With --update the run rewrites the expected files from what it gave and
// prints a unified diff of each one it changed, for review before a commit.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spill(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string visible(const std::string& line) {
    std::string v;
    for (char c : line) {
        if (c == '\t') v += "\\t";
        else if (c == '\r') v += "\\r";
        else if (c == '\n') v += "\\n";
        else v += c;
    }
    return v;
}

std::string replaceall(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Splits after each LF, so a line keeps its own end.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
        out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}

bool same(const char* what, const std::string& want, const std::string& got) {
    if (want == got) return true;
    const auto w = lines(want), g = lines(got);
    std::size_t i = 0;
    while (i < w.size() && i < g.size() && w[i] == g[i]) ++i;
    std::cerr << what << " differs at line " << i + 1 << "\n"
              << "  expected: " << (i < w.size() ? visible(w[i]) : "(end)") << "\n"
              << "  actual:   " << (i < g.size() ? visible(g[i]) : "(end)") << "\n";
    return false;
}

struct Result {
    int status;
    std::string console;
    std::string errors;
};

std::string drain(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

Result runtool(const std::string& tool, const fs::path& dir, const std::string& source,
               const std::vector<std::pair<std::string, std::string>>& env) {
    // Standard error goes to a file, so neither pipe can fill while the other is read.
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(99);
    const std::string errpath = (dir / ".stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        close(pipefd[1]);
        const int errfd = open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errfd < 0) _exit(96);
        dup2(errfd, 2);
        close(errfd);
        if (chdir(dir.c_str()) != 0) _exit(98);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execl(tool.c_str(), "tavik", source.c_str(), static_cast<char*>(nullptr));
        _exit(97);
    }
    close(pipefd[1]);
    const std::string console = drain(pipefd[0]);
    int ws = 0;
    waitpid(pid, &ws, 0);
    std::string errors = slurp(errpath).value_or("");
    fs::remove(errpath);
    return {WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws), console, errors};
}

const char* const Banner = "Tavik  Version 1.37\n";

// An exit status written as decimal digits and an optional line end, nothing else.
std::optional<int> parsestatus(const std::string& text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) end = text.size();
    if (end == 0 || end > 3 || text.find_first_not_of("\r\n", end) != std::string::npos) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// What is wrong with a case before it runs: a source that does not open with a comment
// line saying what it pins, an .out without its .rc, an .rc that is not a status.
std::string refusal(const std::string& source, const std::optional<std::string>& out,
                    const std::optional<std::string>& rc, bool update) {
    if (!source.empty()) {  // only the empty source has no line to put a comment on
        const std::string first = source.substr(0, source.find_first_of("\r\n"));
        if (first.empty() || (first[0] != ';' && first[0] != '*') ||
            first.find_first_not_of(" \t", 1) == std::string::npos)
            return "the source does not begin with a comment line (';' or '*' in column 1) saying what the case pins";
    }
    if (update) return "";
    if (out && !rc) return "the case has an .out but no .rc: write down the exit status it expects";
    if (rc && !parsestatus(*rc)) return "the .rc holds no exit status: \"" + visible(*rc) + "\"";
    return "";
}

// One step of an edit script: a line kept (' '), taken out ('-') or put in ('+').
struct Edit {
    char op;
    const std::string* line;
};

// The shortest edit script from a to b (Myers' greedy walk over the diagonals).
std::vector<Edit> editscript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size()), max = n + m;
    std::vector<long> v(static_cast<std::size_t>(2 * max + 3), 0);
    auto at = [&](long k) -> long& { return v[static_cast<std::size_t>(k + max + 1)]; };
    std::vector<std::vector<long>> trace;  // v before each round d, diagonals -d..d
    for (bool done = false; !done;) {
        const long d = static_cast<long>(trace.size());
        trace.emplace_back(v.begin() + (max + 1 - d), v.begin() + (max + 2 + d));
        for (long k = -d; k <= d && !done; k += 2) {
            long x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
            at(k) = x;
            done = x >= n && y >= m;
        }
    }
    std::vector<Edit> script;
    long x = n, y = m;
    for (long d = static_cast<long>(trace.size()) - 1; d >= 0; --d) {
        const std::vector<long>& t = trace[static_cast<std::size_t>(d)];
        auto was = [&](long k) { return t[static_cast<std::size_t>(k + d)]; };
        const long k = x - y;
        const long prevk = (k == -d || (k != d && was(k - 1) < was(k + 1))) ? k + 1 : k - 1;
        const long prevx = d == 0 ? 0 : was(prevk), prevy = d == 0 ? 0 : prevx - prevk;
        while (x > prevx && y > prevy) script.push_back({' ', &a[static_cast<std::size_t>(--x)]}), --y;
        if (d == 0) break;
        if (x == prevx) script.push_back({'+', &b[static_cast<std::size_t>(--y)]});
        else script.push_back({'-', &a[static_cast<std::size_t>(--x)]});
    }
    return {script.rbegin(), script.rend()};
}

// "-start,count" of a hunk as unified diffs write it (the count left out when it is 1).
std::string range(std::size_t start, std::size_t count) {
    std::string r = std::to_string(count == 0 ? start : start + 1);
    if (count != 1) r += "," + std::to_string(count);
    return r;
}

// A unified diff of two texts with three lines of context; empty when they are equal.
std::string unidiff(const std::string& oldname, const std::string& oldtext, const std::string& newname,
                    const std::string& newtext) {
    const auto a = lines(oldtext), b = lines(newtext);
    const std::vector<Edit> es = editscript(a, b);
    std::vector<std::size_t> olds(es.size() + 1), news(es.size() + 1);  // line numbers before each step
    for (std::size_t i = 0; i < es.size(); ++i) {
        olds[i + 1] = olds[i] + (es[i].op != '+');
        news[i + 1] = news[i] + (es[i].op != '-');
    }
    std::string diff;
    const std::size_t ctx = 3, size = es.size();
    for (std::size_t first = 0; first < size;) {
        if (es[first].op == ' ') {
            ++first;
            continue;
        }
        std::size_t last = first;  // the last change of the hunk: changes apart by at most 2*ctx join
        for (std::size_t j = first + 1; j < size && j - last <= 2 * ctx + 1; ++j)
            if (es[j].op != ' ') last = j;
        const std::size_t from = first > ctx ? first - ctx : 0, to = std::min(size, last + 1 + ctx);
        diff += "@@ -" + range(olds[from], olds[to] - olds[from]) + " +" +
                range(news[from], news[to] - news[from]) + " @@\n";
        for (std::size_t j = from; j < to; ++j) {
            diff += es[j].op + *es[j].line;
            if (diff.back() != '\n') diff += "\n\\ No newline at end of file\n";
        }
        first = to;
    }
    if (diff.empty()) return diff;
    return "--- " + oldname + "\n+++ " + newname + "\n" + diff;
}

// Brings one expected file to what the run gave (nullopt: the file must not exist) and
// prints the diff when it changed. Returns false when the file cannot be written.
bool rewrite(const fs::path& file, const std::optional<std::string>& now, bool& changed) {
    const auto before = slurp(file);
    if (before == now) return true;
    changed = true;
    const std::string oldname = before ? file.string() : "/dev/null", newname = now ? file.string() : "/dev/null";
    const std::string diff = unidiff(oldname, before.value_or(""), newname, now.value_or(""));
    // An empty file made or taken away has no line to show.
    std::cout << (diff.empty() ? "--- " + oldname + "\n+++ " + newname + "\n(an empty file)\n" : diff);
    if (!now) return fs::remove(file);
    std::ofstream out(file, std::ios::binary);
    out << *now;
    out.close();
    if (!out) std::cerr << "cannot write " << file << "\n";
    return static_cast<bool>(out);
}

// The update mode: the run's output, console and status become the expected files.
bool update(const fs::path& stem, const Result& r, const std::optional<std::string>& got) {
    const auto path = [&](const char* ext) { return fs::path(stem.string() + ext); };
    bool changed = false;
    bool ok = rewrite(path(".asm"), got, changed);
    const bool quiet = r.console == Banner && r.status == 0;  // what a case without .out expects
    ok &= rewrite(path(".out"), quiet ? std::nullopt : std::optional<std::string>(r.console), changed);
    std::optional<std::string> rc;
    if (!quiet) {
        rc = slurp(path(".rc"));  // a status already written down keeps its bytes
        if (!rc || parsestatus(*rc) != r.status) rc = std::to_string(r.status) + "\r\n";
    }
    ok &= rewrite(path(".rc"), rc, changed);
    ok &= rewrite(path(".err"), r.errors.empty() ? std::nullopt : std::optional<std::string>(r.errors), changed);
    if (!changed) std::cout << stem.string() << ": the expected files are unchanged\n";
    return ok;
}

// The normal mode: everything the run gave must equal the expected files.
bool compare(const fs::path& stem, const Result& r, const std::optional<std::string>& got) {
    auto sidecar = [&](const char* ext) { return slurp(fs::path(stem.string() + ext)); };
    bool ok = same("console", sidecar(".out").value_or(Banner), r.console);
    ok &= same("standard error", sidecar(".err").value_or(""), r.errors);
    const int wantrc = sidecar(".rc") ? *parsestatus(*sidecar(".rc")) : 0;
    if (r.status != wantrc) {
        std::cerr << "exit status " << r.status << ", expected " << wantrc << "\n";
        ok = false;
    }
    if (const auto want = sidecar(".asm")) {
        if (!got) {
            std::cerr << "no output file written\n";
            ok = false;
        } else {
            ok &= same("output", *want, *got);
        }
    } else if (got) {
        std::cerr << "an output file was written, none expected\n";
        ok = false;
    }
    return ok;
}

// Makes the temporary directory of one run: the source, "funcs" and the files of .tree.
fs::path setup(const fs::path& source, const fs::path& funcs, const std::optional<std::string>& tree) {
    char tmpl[] = "/tmp/tavik-golden-XXXXXX";
    if (!mkdtemp(tmpl)) std::exit(99);
    const fs::path dir = tmpl;
    fs::copy_file(source, dir / source.filename());
    fs::copy_file(funcs, dir / "funcs");
    if (tree)
        for (const std::string& l : lines(*tree)) {
            std::string t = l.substr(0, l.find_first_of("\r\n"));
            const auto tab = t.find('\t');
            if (tab == std::string::npos) continue;
            std::string content = replaceall(t.substr(tab + 1), "@", dir.string());
            content = replaceall(replaceall(content, "\\r", "\r"), "\\n", "\n");
            spill(dir / replaceall(t.substr(0, tab), "@", dir.string()), content);
        }
    return dir;
}

// The variables of .env, "@" standing for the temporary directory.
std::vector<std::pair<std::string, std::string>> environment(const std::optional<std::string>& env,
                                                             const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> vars;
    if (env)
        for (const std::string& l : lines(*env)) {
            std::string t = l.substr(0, l.find_first_of("\r\n"));
            const auto eq = t.find('=');
            if (eq != std::string::npos)
                vars.emplace_back(t.substr(0, eq), replaceall(t.substr(eq + 1), "@", dir.string()));
        }
    return vars;
}

}  // namespace

int main(int argc, char** argv) {
    const bool updating = argc == 5 && std::strcmp(argv[1], "--update") == 0;
    if (argc != 4 && !updating) {
        std::cerr << "usage: golden [--update] TAVIK FUNCS CASE.s\n";
        return 2;
    }
    char** arg = argv + (updating ? 2 : 1);
    const std::string tool = fs::absolute(arg[0]).string();
    const fs::path funcs = arg[1], source = arg[2];
    const fs::path stem = source.parent_path() / source.stem();
    auto sidecar = [&](const char* ext) { return slurp(fs::path(stem.string() + ext)); };

    const auto text = slurp(source);
    if (!text) {
        std::cerr << source.string() << ": cannot read the case\n";
        return 1;
    }
    if (const std::string why = refusal(*text, sidecar(".out"), sidecar(".rc"), updating); !why.empty()) {
        std::cerr << source.string() << ": " << why << "\n";
        return 1;
    }

    const fs::path dir = setup(source, funcs, sidecar(".tree"));
    const Result r = runtool(tool, dir, source.filename().string(), environment(sidecar(".env"), dir));
    const auto got = slurp(dir / (source.stem().string() + ".asm"));

    const bool ok = updating ? update(stem, r, got) : compare(stem, r, got);
    if (ok || updating) fs::remove_all(dir);
    else std::cerr << "left in " << dir << "\n";
    return ok ? 0 : 1;
}
