/*
 * Builds a separate viewer data set beside the user's own data. The order matters: files of an
 * earlier copy go first, then the settings file, picture and contact text are put in place, and
 * only then is a new data set opened on them and filled through CopyAnimalsByName. Once it is
 * closed, its settings file gets the extension the viewer expects. Ordinary failures come back as
 * a result and others as an exception; on both ways out the global DataSetChanged gets back the
 * value it had before the copy.
 */
#include "exchange/copy/viewer_copy.h"

#include "exchange/copy/animal_copy.h"
#include "exchange/exchange_progress.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/data_set_file_names.h"
#include "model/folder_path.h"
#include "model/setup_file.h"
#include "model/text_basics.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr char kSetupProgress[] = "Setup file copy operation";
constexpr char kCopyProgress[] = "View-File Copy Progress";

// What a copy may consist of, besides the picture's own extension.
constexpr const char* kCopyExtensions[] = {"ecf", "cfg", "dat", "ix", "dia", "txt", "jpg", "jpeg", "bmp", "png", "gif"};

// The extension of a picture name with its dot ("" when it has none).
std::string PictureExtension(const std::string& picture)
{
    const std::string_view name = FileNamePart(picture);
    // Only the name part is searched, so a dot in a folder name does not count, and the last dot
    // decides: "a.b.jpg" gives ".jpg".
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

// Both an empty name and the literal "(none)" mean that no picture is set.
bool HasPicture(const std::string& picture)
{
    return !picture.empty() && picture != "(none)";
}

// The picture file: a relative name lies in the program folder.
std::string PictureFile(const std::string& picture)
{
    return std::filesystem::path(picture).is_relative() ? JoinFolderAndName(ProgramFolder, picture) : picture;
}

// Deletes every file of the folder named "ViewerData" + one of the
// extensions, whatever its letter case.
void DeleteCopyFiles(const std::vector<std::string>& extensions)
{
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(UserDataFolder, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& extension : extensions) {
            if (SameText(name, std::string(kViewerDataName) + "." + extension)) {
                // A file that cannot be removed is passed over, so the remaining ones are still
                // tried.
                std::error_code ignored;
                std::filesystem::remove(entry.path(), ignored);
                break;
            }
        }
    }
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// Accepts lines ending in LF or CR LF and ends each written line with CR LF: "a\nb" becomes
// "a\r\nb\r\n". Binary mode keeps the stream from changing these line ends again.
void WriteContactText(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // After a final line feed there is only an empty rest, which must not become an extra
        // blank line: "a\n" gives one line, while the blank line inside "a\n\nb" is kept.
        if (end == text.size() && line.empty())
            break;
        file << line << "\r\n";
        start = end + 1;
    }
    // A file that could not be opened is noticed here as well, because the stream keeps its failed
    // state through the writes.
    if (!file)
        throw std::runtime_error("The contact information cannot be written to " + path + ".");
}

// Opens the new copy, names its picture, writes its settings and switches
// it to enciphered records; none when it could not be opened (the user was told).
std::unique_ptr<Breed_File> OpenCopy(const std::string& base, const std::string& pictureExtension)
{
    std::unique_ptr<Breed_File> copy = Breed_File::Init(base, false, false);
    if (!copy)
        return copy;
    // The picture was copied under the viewer's base name, so the settings must name that file.
    // The second test covers a picture without an extension: "photo" has become "ViewerData".
    // Without a picture the setting stays as copied.
    if (!pictureExtension.empty() || HasPicture(copy->GetBreedPictureName()))
        copy->SetBreedPictureName(std::string(kViewerDataName) + pictureExtension);
    Write_Setup(*copy);
    // Must be switched on before the first animal is stored; the caller fills the copy only after
    // this returns.
    copy->SetEncryption(true);
    return copy;
}

} // namespace

std::string ViewerCopyBase()
{
    return JoinFolderAndName(UserDataFolder, kViewerDataName);
}

ViewerCopyResult WriteViewerCopy(Breed_File& source, std::string_view contactText, ExchangeProgress& progress,
                                 std::vector<std::string>& report)
{
    const std::string base = ViewerCopyBase();
    // Tested before anything is deleted, since the clean-up below would otherwise remove the files
    // of the open data set itself.
    if (IsSameDataSet(source.GetBreedFileName(), base))
        return ViewerCopyResult::OpenDataSetIsCopy;
    const int32_t last = source.GetNumberOfIDs();
    progress.ShowMeter1(kSetupProgress, last);
    progress.SetPosition1(0);

    const std::string picture = source.GetBreedPictureName();
    const std::string pictureExtension = HasPicture(picture) ? PictureExtension(picture) : std::string();
    std::vector<std::string> extensions(std::begin(kCopyExtensions), std::end(kCopyExtensions));
    // The list holds extensions without their dot: ".tif" adds "tif", while a name ending in a dot
    // gives just "." and adds nothing.
    if (pictureExtension.size() > 1)
        extensions.push_back(pictureExtension.substr(1));
    DeleteCopyFiles(extensions);

    // Opening and filling the copy sets and clears the changed flag; the
    // automatic backup follows the open data set's own changes.
    const bool changed = DataSetChanged;
    // Stays Failed when OpenCopy returns nothing, so that case is cleaned up like a failed copy.
    ViewerCopyResult result = ViewerCopyResult::Failed;
    try {
        if (!CopyFile(DataSetFiles(source.GetBreedFileName())[kSettingsFile], SetupFileName(base))) {
            result = ViewerCopyResult::SettingsNotCopied;
        } else if (HasPicture(picture) && !CopyFile(PictureFile(picture), base + pictureExtension)) {
            result = ViewerCopyResult::PictureNotCopied;
        } else {
            if (!contactText.empty())
                WriteContactText(base + ".txt", contactText);
            progress.ShowMeter1(kCopyProgress, last);
            if (std::unique_ptr<Breed_File> copy = OpenCopy(base, pictureExtension)) {
                const AnimalCopyHooks hooks{
                    .progress = [&](int32_t identifier) { return progress.SetPosition1(identifier); }};
                // Collected apart, so that the caller's report changes only when a copy was
                // written.
                std::vector<std::string> leftOut;
                const AnimalCopyEnd end = CopyAnimalsByName(source, *copy, hooks, leftOut);
                CloseBreedFile(copy);
                if (end == AnimalCopyEnd::Done) {
                    // Done only after closing, as the copy works with its settings under the
                    // ordinary name until then. This form of rename throws on failure, and the
                    // handler below then removes the copy.
                    std::filesystem::rename(SetupFileName(base), base + ".ecf");
                    result = ViewerCopyResult::Written;
                    report = std::move(leftOut);
                } else {
                    result = end == AnimalCopyEnd::Cancelled ? ViewerCopyResult::Cancelled : ViewerCopyResult::Failed;
                }
            }
        }
    } catch (...) {
        // The copy object is already destroyed when this handler runs, so the files are deleted
        // after it has gone.
        DataSetChanged = changed;
        DeleteCopyFiles(extensions);
        throw;
    }
    DataSetChanged = changed;
    DeleteCopyFiles({"dia"});
    if (result == ViewerCopyResult::Cancelled || result == ViewerCopyResult::Failed)
        DeleteCopyFiles(extensions);
    return result;
}
