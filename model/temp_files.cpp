#include "model/temp_files.h"

#include "model/common_routines.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <vector>

std::string CreateUniqueTempFile(std::string_view prefix, std::string_view extension)
{
    if (TempFolder.empty())
        throw std::runtime_error("No temporary folder is known.");
    const std::string pattern = TempFolder + std::string(prefix) + "XXXXXX" + std::string(extension);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int file = mkstemps(name.data(), static_cast<int>(extension.size()));
    if (file < 0)
        throw std::runtime_error("Cannot create a temporary file in " + TempFolder + ": " + std::strerror(errno));
    close(file);
    return std::string(name.data());
}
