// The backup of the generated breed beside zip -q of its three files, the
// time its read lock is held beside a plain copy of them, and a quiet
// restore beside unzip -q into an empty folder.
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/quiet_backup_window.h"
#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/data_set_snapshot.h"
#include "exchange/backup/restore_data_set.h"
#include "model/common_routines.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

constexpr BackupMoment kMoment{2026, 12, 9, 14, 5, 9};

std::string DataSetPath()
{
    return CurrentBreedFile->GetBreedFileName();
}

// A folder of the breed's, empty.
std::string EmptyFolder(const std::string& name)
{
    const std::filesystem::path folder = ExchangeBenchBreed().folder / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (TempFolder.empty())
        TempFolder = ExchangeBenchBreed().folder.string() + "/";
    return folder.string();
}

// The program with each argument quoted, run by the shell.
void Run(std::string command, std::initializer_list<std::string> arguments)
{
    for (const std::string& argument : arguments) {
        command += " '";
        command += argument;
        command += '\'';
    }
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(command);
}

std::string OurArchive()
{
    return (ExchangeBenchBreed().folder / "Backups" / "Hound_20261209140509.zip").string();
}

void BackupOurs(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Backups");
    Once(state, [&] {
        QuietBackupWindow window;
        if (!BackupDataSet(OurArchive(), BackupTag(), kMoment, window))
            throw std::runtime_error("backup");
    });
    // Later phases find the data set open again as a new object.
    ExchangeBenchBreed().file = CurrentBreedFile.get();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(OurArchive())) / 1e6;
}

void BackupZip(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Zip");
    const auto file = [](const char* extension) { return ResolveFileName(WithExtension(DataSetPath(), extension)); };
    Once(state, [&] { Run("zip -q", {folder + "/Hound.zip", file("cfg"), file("dat"), file("ix")}); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(folder + "/Hound.zip")) / 1e6;
    uintmax_t files = 0;
    for (const char* extension : {"cfg", "dat", "ix"})
        files += std::filesystem::file_size(file(extension));
    state.counters["files MB"] = static_cast<double>(files) / 1e6;
}

void ReadLockOurs(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Copies");
    Once(state, [&] {
        if (!CopyDataSetFiles(*CurrentBreedFile, folder).done)
            throw std::runtime_error("copy under the read lock");
    });
}

void ReadLockPlainCopy(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Plain");
    Once(state, [&] {
        for (const char* extension : {"cfg", "dat", "ix"}) {
            const std::string from = ResolveFileName(WithExtension(DataSetPath(), extension));
            std::filesystem::copy_file(from, folder + "/" + std::filesystem::path(from).filename().string());
        }
    });
}

void RestoreOurs(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Restored");
    Once(state, [&] {
        QuietBackupWindow window;
        if (!RestoreDataSet(OurArchive(), folder + "/Hound", true, window))
            throw std::runtime_error("restore");
    });
    ExchangeBenchBreed().file = CurrentBreedFile.get();
}

void RestoreUnzip(benchmark::State& state)
{
    const std::string folder = EmptyFolder("Unzipped");
    Once(state, [&] { Run("unzip -q", {OurArchive(), "-d", folder}); });
}

PHASE("backup of the three files/ours", BackupOurs);
PHASE("backup of the three files/zip -q", BackupZip);
PHASE("read lock held while they are copied/ours", ReadLockOurs);
PHASE("read lock held while they are copied/plain copy", ReadLockPlainCopy);
PHASE("quiet restore into an empty folder/ours", RestoreOurs);
PHASE("quiet restore into an empty folder/unzip -q", RestoreUnzip);

} // namespace
