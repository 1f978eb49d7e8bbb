/*
 * Makes uniquely named files and folders under TempFolder and removes them again in destructors.
 * The C library fills in the six X's and creates the entry in the same step, so two callers cannot
 * get the same name. TempFolder must be set before any of this is called.
 */
#include "model/temp_files.h"

#include "model/common_routines.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

void RequireTempFolder()
{
    if (TempFolder.empty())
        throw std::runtime_error("No temporary folder is known.");
}

} // namespace

std::string CreateUniqueTempFile(std::string_view prefix, std::string_view extension)
{
    RequireTempFolder();
    const std::string pattern = TempFolder + std::string(prefix) + "XXXXXX" + std::string(extension);
    // mkstemps writes the chosen name into its argument, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int file = mkstemps(name.data(), static_cast<int>(extension.size()));
    if (file < 0)
        throw std::runtime_error("Cannot create a temporary file in " + TempFolder + ": " + std::strerror(errno));
    // Only the name is wanted; the empty file stays on disk and keeps it taken.
    close(file);
    return std::string(name.data());
}

TempFile::~TempFile()
{
    // Gone already (a cancelled report removes its file) is fine.
    std::remove(path_.c_str());
}

PrivateTempFolder::PrivateTempFolder(std::string_view prefix)
{
    RequireTempFolder();
    std::string name = TempFolder + std::string(prefix) + "XXXXXX";
    // mkdtemp makes the folder with mode 0700.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Cannot create a private folder in " + TempFolder + ": " + std::strerror(errno));
    path_ = name + '/';
}

PrivateTempFolder::~PrivateTempFolder()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
