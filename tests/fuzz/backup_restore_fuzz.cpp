// An archive restored as a backup, with no data set open: its comment
// through the target rule of the archive selection (the recorded data set
// when tagged, else the one set the archive holds), then a quiet restore of
// that data set into a folder of its own. Nothing may land but the data
// set's files there, and only when the restore succeeds; the staging folder
// goes. The restore checks the unpacked data file before it gives up the
// old files: a data set it restored must open, as it is or repaired.
#include "exchange/backup/backup_names.h"
#include "exchange/backup/backup_window.h"
#include "exchange/backup/restore_data_set.h"
#include "exchange/zip/zip_archive.h"
#include "model/breed_file.h"
#include "model/folder_path.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

class QuietWindow : public BackupWindow {
public:
    void ShowBackup(std::string_view) override {}
    void ShowRestore(std::string_view) override {}
    void ShowOldStyleRestore() override {}
    bool Meters(std::string_view, int, int) override { return true; }
    bool StatusLine(std::string_view) override { return true; }
    bool ConfirmOverwrite(std::string_view) override { return true; }
    void ShowFailure(std::string_view) override {}
};

std::set<std::string> EntriesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder work;
    const QuietModel model(work);
    work.Write("backup.zip", std::span(data, size));
    const std::string archive = work.File("backup.zip");
    const std::string restoreFolder = work.File("restore") + "/";
    std::filesystem::create_directory(restoreFolder);
    ZipArchive zip(archive);
    zip.Read();
    const std::optional<std::string> recorded = TextAfterTag(zip.Comment(), BackupTag(), true);
    const std::string name = recorded ? std::string(FileNamePart(RecordedDataSetPath(*recorded))) : "*";

    QuietWindow window;
    const bool restored = RestoreDataSet(archive, restoreFolder + name, true, window);
    const std::set<std::string> landed = EntriesIn(restoreFolder);
    if (EntriesIn(work.Path()) != std::set<std::string>{"backup.zip", "restore"} ||
        landed.size() != (restored ? 3u : 0u))
        std::abort();
    if (restored) {
        // A foreign archive's set is named by its files.
        const std::string& first = *landed.begin();
        const std::string target = restoreFolder + (name == "*" ? first.substr(0, first.rfind('.')) : name);
        std::set<std::string> expected;
        for (const char* extension : kBackupExtensions)
            expected.insert(BackupMemberName(target, extension));
        if (landed != expected)
            std::abort();
        for (const std::string& file : landed) {
            if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(restoreFolder + file)))
                std::abort();
        }
        if (!Breed_File::Init(target, false, false))
            std::abort();
    }
    return 0;
}
