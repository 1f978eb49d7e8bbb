/*
 * Describes the two dialogs that pick a breed file, without opening them. Both go through
 * BreedFileRequest, so they share one filter and default suffix.
 */
#include "app/data_set_files/breed_file_requests.h"

namespace {

constexpr int kOpenHelp = 2001;
constexpr int kCopyHelp = 2004;

FileRequest BreedFileRequest(FileRequest::Mode mode, const QString& caption, const QString& folder, int help)
{
    // The filter lists both spellings because name matching can be case-sensitive, and "BREED.CFG"
    // should appear too.
    return {.mode = mode,
            .caption = caption,
            .folder = folder,
            .filter = QStringLiteral("Breed Files (*.cfg *.CFG)"),
            .defaultSuffix = QStringLiteral("cfg"),
            .helpContext = help};
}

} // namespace

FileRequest OpenPedigreeFileRequest(const QString& folder)
{
    return BreedFileRequest(FileRequest::Mode::OpenOrNew, QStringLiteral("Open Pedigree File"), folder, kOpenHelp);
}

FileRequest CopyBreedDatasetRequest(const QString& folder)
{
    return BreedFileRequest(FileRequest::Mode::Save, QStringLiteral("Copy Breed Dataset"), folder, kCopyHelp);
}
