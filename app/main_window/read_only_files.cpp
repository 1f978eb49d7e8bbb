/*
 * Tests and clears write protection across the files that DataSetFiles lists. The clearing step is
 * a replaceable function that reports nothing, so ClearReadOnlyFiles tests each file again to
 * learn whether it worked.
 */
#include "app/main_window/read_only_files.h"

#include "model/data_set_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Keeps the other permission bits: 0444 becomes 0644.
void AddOwnerWrite(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        ::chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR);
}

ReadOnlyClearer& InstalledClearer()
{
    // Built at the first call, so it is ready however early that comes.
    static ReadOnlyClearer clearer = AddOwnerWrite;
    return clearer;
}

} // namespace

bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    // A file that cannot be looked up, such as one not yet created, does not count as read-only.
    if (::stat(path.c_str(), &status) != 0)
        return false;
    // Root passes the access test wherever the file system lets anyone
    // write: for root the owner's write bit is the mark.
    const bool marked = ::geteuid() == 0 && (status.st_mode & S_IWUSR) == 0;
    // AT_EACCESS makes the test use the effective user, as geteuid does.
    return marked || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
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
