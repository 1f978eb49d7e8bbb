/*
 * Joins and splits path strings, and tests whether a file lies directly in a folder. Joining and
 * splitting work on the text alone; FolderPart is derived from FileNamePart, so the two parts
 * always add up to the path. IsFileInFolder also consults the file system.
 */
#include "model/folder_path.h"

#include <filesystem>

namespace {

bool IsSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

} // namespace

std::string JoinFolderAndName(std::string_view folder, std::string_view name)
{
    if (name.empty())
        return std::string(folder);
    if (folder.empty())
        return std::string(name);
    const bool folderEnds = IsSeparator(folder.back());
    const bool nameBegins = IsSeparator(name.front());
    if (folderEnds && nameBegins)
        name.remove_prefix(1);
    return std::string(folder) + (folderEnds || nameBegins ? "" : "/") + std::string(name);
}

std::string WithTrailingSeparator(std::string_view folder)
{
    if (folder.empty() || IsSeparator(folder.back()))
        return std::string(folder);
    return std::string(folder) + "/";
}

std::string_view FileNamePart(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view FolderPart(std::string_view path)
{
    // In "a/b.txt" the name takes 5 of the 7 characters, which leaves "a/".
    return path.substr(0, path.size() - FileNamePart(path).size());
}

bool IsFileInFolder(std::string_view file, std::string_view folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path parent = fs::weakly_canonical(fs::absolute(fs::path(file), error).parent_path(), error);
    if (error)
        return false;
    // A separator left at the end could give the resolved path an empty last component, which
    // would not equal the parent path. A lone "/" stays, as it is the root.
    while (folder.size() > 1 && IsSeparator(folder.back()))
        folder.remove_suffix(1);
    const fs::path home = fs::weakly_canonical(folder.empty() ? fs::current_path(error) : fs::path(folder), error);
    return !error && parent == home;
}
