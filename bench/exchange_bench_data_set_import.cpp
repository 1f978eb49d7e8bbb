// The two exchange runs that fill a second data set with the generated
// breed: the data-set import into an empty open data set, the whole import
// protocol with its backup, answered Yes; and the viewer copy. Beside each,
// SQLite copying the same animals (each animal's row with its record as the
// engine stores it, and its aliases) from an attached database into empty
// tables with the same indexes, INSERT ... SELECT in one transaction.
#include "bench/answering_yes_window.h"
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/sqlite_statement.h"
#include "bench/timed_progress.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/restore_data_set.h"
#include "exchange/copy/viewer_copy.h"
#include "exchange/data_set_import/data_set_import.h"
#include "exchange/import/import_protocol.h"
#include "exchange/import/import_window.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void ExpectDataSet(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// A fresh folder of the breed's for one run.
std::filesystem::path RunFolder(const char* name)
{
    const std::filesystem::path folder = ExchangeBenchBreed().folder / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The breed's animals in SQLite, as the source of both references.
struct SqliteSource {
    std::string path = (ExchangeBenchBreed().folder / "source.db").string();
    int64_t names = 0;

    SqliteSource()
    {
        Breed_File& file = *ExchangeBenchBreed().file;
        sqlite3* db = OpenBenchSqlite(path);
        Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL, sire INTEGER, dam INTEGER,"
                 " record BLOB);"
                 "CREATE TABLE aliases(name TEXT NOT NULL, id INTEGER);"
                 "BEGIN");
        Statement insert(db, "INSERT INTO animals VALUES(?,?,?,?,?)");
        Statement alias(db, "INSERT INTO aliases VALUES(?,?)");
        TDog dog(file);
        AnimalRecord animal{};
        RawRecord raw{};
        WalkAnimals(dog, {},
                    [&](TDog& found) {
                        const int32_t id = found.GetPermID();
                        ++names;
                        file.ReadData(animal, raw, id);
                        const std::string name = found.GetName();
                        insert.Bind(1, id).Bind(2, name).Bind(3, found.GetSire()).Bind(4, found.GetDam());
                        insert.Bind(5, raw.data(), static_cast<size_t>(file.RecLen(raw.data()))).Step();
                        insert.Reset();
                        for (int32_t a = 0; a < found.GetAliasCount(); ++a) {
                            const std::string aliasName = found.GetAliasName(a);
                            alias.Bind(1, aliasName).Bind(2, id).Step();
                            alias.Reset();
                        }
                        return true;
                    },
                    {});
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }
};

const SqliteSource& Source()
{
    static SqliteSource source;
    return source;
}

// The reference: empty tables with the indexes of a data set (identifier,
// name, sire, dam; aliases by name and by animal), filled from the attached
// source in one transaction.
void SqliteCopy(benchmark::State& state)
{
    const SqliteSource& source = Source();
    Once(state, [&] {
        const std::filesystem::path folder = RunFolder("sqlite-copy");
        sqlite3* db = OpenBenchSqlite((folder / "copy.db").string());
        AttachBenchSqlite(db, source.path, "source");
        Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL, sire INTEGER, dam INTEGER,"
                 " record BLOB);"
                 "CREATE UNIQUE INDEX animals_by_name ON animals(name COLLATE NOCASE);"
                 "CREATE INDEX animals_by_sire ON animals(sire);"
                 "CREATE INDEX animals_by_dam ON animals(dam);"
                 "CREATE TABLE aliases(name TEXT NOT NULL, id INTEGER);"
                 "CREATE UNIQUE INDEX aliases_by_name ON aliases(name COLLATE NOCASE);"
                 "CREATE INDEX aliases_by_id ON aliases(id);"
                 "BEGIN;"
                 "INSERT INTO animals SELECT * FROM source.animals;"
                 "INSERT INTO aliases SELECT * FROM source.aliases;"
                 "COMMIT");
        Statement count(db, "SELECT count(*) FROM animals");
        count.Step();
        ExpectDataSet(count.Int(0) == source.names, "SQLite copied every animal");
        sqlite3_close(db);
    });
}

// The breed opened as the import dialog opens its source (read-only, with
// read locks) while an empty data set is the open one; the breed is the
// open data set again afterwards.
void ImportDataSetOurs(benchmark::State& state)
{
    Source();
    GeneratedBreed& breed = ExchangeBenchBreed();
    const std::string breedName = breed.file->GetBreedFileName();
    const int32_t names = breed.file->GetNumberOfNames();
    if (TempFolder.empty())
        TempFolder = breed.folder.string() + "/";
    if (ReportsFolder.empty())
        ReportsFolder = breed.folder.string() + "/";
    Once(state, [&] {
        const std::filesystem::path folder = RunFolder("import");
        CloseBreedFile(CurrentBreedFile);
        std::unique_ptr<Breed_File> source = Breed_File::InitLockedReader(breedName);
        CurrentBreedFile = Breed_File::Init((folder / "Imported").string(), false, true);
        ExpectDataSet(source && CurrentBreedFile, "open the source and the empty data set");
        TimedProgress progress;
        const ImportRequest request{.reader =
                                        [&](Breed_File& dataSet, const std::string& reportName) {
                                            return ImportDataSetRecords(
                                                dataSet, *source, reportName, {}, [](SetupLoss) { return true; },
                                                progress);
                                        },
                                    .reportCaption = "Errors while reading Breed Data Set from ",
                                    .question = "Accept Additions from Breed Data Set and continue?",
                                    .helpContext = 1159,
                                    .fileName = breedName};
        AnsweringYesWindow window;
        RunImportProtocol(request, window);
        ExpectDataSet(CurrentBreedFile && CurrentBreedFile->GetNumberOfNames() == names,
                      "the import holds every animal");
        CloseBreedFile(CurrentBreedFile);
        CloseBreedFile(source);
        CurrentBreedFile = Breed_File::Init(breedName, false, true);
        ExpectDataSet(CurrentBreedFile != nullptr, "open the breed again");
        breed.file = CurrentBreedFile.get();
    });
}

void ViewerCopyOurs(benchmark::State& state)
{
    Source();
    GeneratedBreed& breed = ExchangeBenchBreed();
    const int32_t names = breed.file->GetNumberOfNames();
    Once(state, [&] {
        const std::string saved = std::exchange(UserDataFolder, RunFolder("viewer").string() + "/");
        TimedProgress progress;
        std::vector<std::string> leftOut;
        const ViewerCopyResult result = WriteViewerCopy(*breed.file, "", progress, leftOut);
        ExpectDataSet(result == ViewerCopyResult::Written, "the viewer copy was written");
        ExpectDataSet(leftOut.empty(), "the viewer copy left nothing out");
        std::filesystem::copy_file(ViewerCopyBase() + ".ecf", ViewerCopyBase() + ".cfg");
        std::unique_ptr<Breed_File> copy = Breed_File::Init(ViewerCopyBase(), true, true);
        ExpectDataSet(copy && copy->GetNumberOfNames() == names, "the viewer copy holds every animal");
        CloseBreedFile(copy);
        UserDataFolder = saved;
    });
}

PHASE("9 data-set import into an empty data set, answered Yes/ours", ImportDataSetOurs);
PHASE("9 data-set import into an empty data set, answered Yes/sqlite", SqliteCopy);
PHASE("10 viewer copy/ours", ViewerCopyOurs);
PHASE("10 viewer copy/sqlite", SqliteCopy);

} // namespace
