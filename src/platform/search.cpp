// The search for a file along an environment variable's list of directories.
#include "platform/platform.h"

namespace tavik {

std::vector<std::string> searchplaces(Platform& os, const std::string& name, const char* var) {
    std::vector<std::string> places{name};
    const std::string list = os.getenv(var);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(LISTSEP, start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        if (!dir.empty()) {  // an empty element names the current directory, tried first
            if (dir.back() != DIRSEP) dir += DIRSEP;
            places.push_back(dir + name);
        }
        start = end + 1;
    }
    return places;
}

std::string searchenv(Platform& os, const std::string& name, const char* var) {
    for (const std::string& path : searchplaces(os, name, var))
        if (os.exists(path)) return path;
    return "";
}

std::string dirpart(const std::string& path) {
    const std::size_t slash = path.rfind(DIRSEP);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace tavik
