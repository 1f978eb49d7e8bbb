/*
 * Turns an animal's name into a picture file name by dropping forbidden characters, and joins it
 * to a folder.
 */
#include "reports/pedigree_file_names.h"

#include "model/folder_path.h"

namespace {

constexpr size_t kLongestCleanName = 50;
constexpr std::string_view kUnsafeCharacters = "\"*/:<>?\\|";

} // namespace

std::string CleanFileName(std::string_view name)
{
    std::string clean;
    // The cut precedes the filter, so dropped characters still count towards the 50.
    for (const char c : name.substr(0, kLongestCleanName)) {
        if (kUnsafeCharacters.find(c) == std::string_view::npos)
            clean += c;
    }
    return clean;
}

std::string YearbookFileName(const std::string& reportsFolder, std::string_view plainName)
{
    return JoinFolderAndName(reportsFolder, CleanFileName(plainName) + ".jpg");
}
