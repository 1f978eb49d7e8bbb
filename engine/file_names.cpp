/*
 * Finds the real spelling of a path whose last component may differ in letter case, by scanning
 * its folder for the first match.
 */
#include "engine/file_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

std::string ResolveFileName(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) == 0)
        return path;
    const std::string::size_type slash = path.rfind('/');
    // Gives the folder to scan: "a/X.DAT" scans "a", "/X.DAT" scans "/" and "X.DAT" scans ".".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return path;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, leaf.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    if (found.empty())
        return path;
    // The folder part keeps its spelling; only the leaf is replaced.
    return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}
