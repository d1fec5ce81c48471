// Runs one golden case: translates <name>.s in a fresh temporary directory beside a
// copy of the sample "funcs" and compares the output file and the console byte for
// byte with <name>.asm and <name>.out. Optional files beside the case:
//   <name>.rc    the expected exit status (else 0 when there is no .out)
//   <name>.err   the expected standard error (else it must stay empty)
//   <name>.env   lines VAR=value set for the run; "@" in a value is the temporary directory
//   <name>.tree  lines "path<TAB>content" of files to make in the temporary directory
//                ("@" in path or content is that directory, \r and \n are CR and LF)
// A missing <name>.asm means no output file may be written.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: golden TAVIK FUNCS CASE.s\n";
        return 2;
    }
    const std::string tool = fs::absolute(argv[1]).string();
    const fs::path funcs = argv[2], source = argv[3];
    const fs::path stem = source.parent_path() / source.stem();
    auto sidecar = [&](const char* ext) { return slurp(fs::path(stem.string() + ext)); };

    char tmpl[] = "/tmp/tavik-golden-XXXXXX";
    if (!mkdtemp(tmpl)) return 99;
    const fs::path dir = tmpl;
    const std::string name = source.filename().string();
    fs::copy_file(source, dir / name);
    fs::copy_file(funcs, dir / "funcs");

    std::vector<std::pair<std::string, std::string>> env;
    if (auto e = sidecar(".env"))
        for (const std::string& l : lines(*e)) {
            std::string t = l.substr(0, l.find_first_of("\r\n"));
            const auto eq = t.find('=');
            if (eq != std::string::npos)
                env.emplace_back(t.substr(0, eq), replaceall(t.substr(eq + 1), "@", dir.string()));
        }
    if (auto tree = sidecar(".tree"))
        for (const std::string& l : lines(*tree)) {
            std::string t = l.substr(0, l.find_first_of("\r\n"));
            const auto tab = t.find('\t');
            if (tab == std::string::npos) continue;
            std::string content = replaceall(t.substr(tab + 1), "@", dir.string());
            content = replaceall(replaceall(content, "\\r", "\r"), "\\n", "\n");
            spill(dir / replaceall(t.substr(0, tab), "@", dir.string()), content);
        }

    const Result r = runtool(tool, dir, name, env);
    bool ok = true;

    const auto wantout = sidecar(".out");
    ok &= same("console", wantout.value_or("Tavik  Version 1.37\n"), r.console);
    ok &= same("standard error", sidecar(".err").value_or(""), r.errors);

    int wantrc = 0;
    if (auto rc = sidecar(".rc")) wantrc = std::atoi(rc->c_str());
    const bool checkrc = sidecar(".rc").has_value() || !wantout.has_value();
    if (checkrc && r.status != wantrc) {
        std::cerr << "exit status " << r.status << ", expected " << wantrc << "\n";
        ok = false;
    }

    const fs::path outfile = dir / (source.stem().string() + ".asm");
    const auto got = slurp(outfile);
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

    if (ok) fs::remove_all(dir);
    else std::cerr << "left in " << dir << "\n";
    return ok ? 0 : 1;
}
