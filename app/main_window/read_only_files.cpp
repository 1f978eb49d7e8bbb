#include "app/main_window/read_only_files.h"

#include "model/data_set_files.h"

#include <sys/stat.h>

#include <utility>

namespace {

void AddOwnerWrite(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        ::chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR);
}

ReadOnlyClearer& InstalledClearer()
{
    static ReadOnlyClearer clearer = AddOwnerWrite;
    return clearer;
}

} // namespace

bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

std::string FirstReadOnlyFile(const std::string& dataSetPath)
{
    for (const std::string& file : DataSetFiles(dataSetPath)) {
        if (IsReadOnlyFile(file))
            return file;
    }
    return {};
}

std::vector<std::string> ClearReadOnlyFiles(const std::string& dataSetPath)
{
    std::vector<std::string> stuck;
    for (const std::string& file : DataSetFiles(dataSetPath)) {
        if (!IsReadOnlyFile(file))
            continue;
        InstalledClearer()(file);
        if (IsReadOnlyFile(file))
            stuck.push_back(file);
    }
    return stuck;
}

ScopedReadOnlyClearer::ScopedReadOnlyClearer(ReadOnlyClearer clearer)
    : ScopedOverride(InstalledClearer(), std::move(clearer))
{
}
