// The sequential import of the generated breed's set as the user runs it:
// the set-up of its titles, then the import protocol (backup, reader,
// question answered Yes) into an empty data set with the breed's settings,
// and the same import again, where every merge finds its animal unchanged.
// Beside each, SQLite takes the same files' lines, split by the same field
// splitter, into one table per file in one transaction: plain INSERT into
// the empty tables, then INSERT OR IGNORE into the filled ones.
#include "bench/answering_yes_window.h"
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/sqlite_statement.h"
#include "bench/timed_progress.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/import/import_protocol.h"
#include "exchange/import/import_window.h"
#include "exchange/sequential/sequential_export.h"
#include "exchange/sequential/sequential_format.h"
#include "exchange/sequential/sequential_import.h"
#include "exchange/sequential/sequential_title_mapping.h"
#include "model/common_routines.h"
#include "model/field_parsing.h"
#include "model/line_input_file.h"
#include "model/setup_file.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SequentialClock = std::chrono::steady_clock;

std::filesystem::path BenchFolder()
{
    return ExchangeBenchBreed().folder;
}

// The breed's set, written once in database order with microchips and
// comments; its base name.
const std::string& ExportedSet()
{
    static const std::string base = [] {
        SequentialExportChoices choices;
        choices.order = WalkOrder::DatabaseOrder;
        choices.records = {true, true};
        TimedProgress progress;
        if (WriteSequentialSet(*ExchangeBenchBreed().file, (BenchFolder() / "Import.da1").string(), choices, progress,
                               {}) != SequentialExportOutcome::Written)
            throw std::runtime_error("sequential export");
        return (BenchFolder() / "Import").string();
    }();
    return base;
}

std::string SetFile(int number)
{
    return ExportedSet() + '.' + kSequentialExtensions[number];
}

// The protocol's folders and the error list's, inside the breed's.
void UseBenchFolders()
{
    if (ReportsFolder.empty())
        ReportsFolder = BenchFolder().string() + '/';
    const std::filesystem::path backups = BenchFolder() / "ImportBackups";
    std::filesystem::create_directories(backups);
    BackupFolder = backups.string() + '/';
    if (TempFolder.empty())
        TempFolder = BenchFolder().string() + '/';
}

// The data set the import goes into, current while the object lives; the
// breed is set aside and current again afterwards. A new one gets the
// breed's settings, as a user sets up a data set for a breed's set.
class ImportTarget {
public:
    explicit ImportTarget(bool fresh) : held_(std::move(CurrentBreedFile))
    {
        const std::string name = (BenchFolder() / "Imported").string();
        if (fresh) {
            for (const char* extension : {".cfg", ".DAT", ".IX", ".DIA"})
                std::filesystem::remove(name + extension);
        }
        CurrentBreedFile = Breed_File::Init(name, false, true);
        if (!CurrentBreedFile)
            throw std::runtime_error("open " + name);
        if (fresh) {
            static_cast<BreedSettings&>(*CurrentBreedFile) = static_cast<const BreedSettings&>(*held_);
            Write_Setup(*CurrentBreedFile);
        }
    }
    ~ImportTarget()
    {
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = std::move(held_);
    }
    ImportTarget(const ImportTarget&) = delete;
    ImportTarget& operator=(const ImportTarget&) = delete;

private:
    std::unique_ptr<Breed_File> held_;
};

// The import as ReadSequentialFiles runs it once the user pressed Start
// with no title update.
void ImportSet(AnsweringYesWindow& window)
{
    SequentialImportChoices choices;
    choices.base = ExportedSet();
    const SequentialMapping mapping =
        SetUpMapping(ReadTitleSetup(ReadTitleSetupLines(SetFile(TitleSetupFile))), *CurrentBreedFile);
    ChooseMapping(mapping, MappingUpdate::None, MappingUpdate::None, *CurrentBreedFile, choices);
    const ImportRequest request{.reader =
                                    [&](Breed_File& dataSet, const std::string& reportName) {
                                        TimedProgress progress;
                                        return ImportSequentialRecords(
                                            dataSet, reportName, choices, progress, [](const std::string& path) {
                                                throw std::runtime_error("wrong version: " + path);
                                            });
                                    },
                                .reportCaption = "Errors while reading Sequential File data from ",
                                .question = "Accept Sequential File Additions and continue?",
                                .helpContext = 1149,
                                .fileName = SetFile(AnimalFile)};
    RunImportProtocol(request, window);
}

bool imported = false; // the target holds the set

void ImportSequentialOurs(benchmark::State& state, bool again)
{
    ExportedSet();
    UseBenchFolders();
    if (again && !imported) {
        ImportTarget target(true);
        AnsweringYesWindow window;
        ImportSet(window);
    }
    ImportTarget target(!again);
    AnsweringYesWindow window;
    Once(state, [&] { ImportSet(window); });
    imported = true;
    state.counters["backup s"] = window.backupSeconds;
    state.counters["report KB"] = window.reportBytes / 1024;
    state.counters["animals"] = CurrentBreedFile->GetNumberOfIDs();
}

void IntoEmptyOurs(benchmark::State& state)
{
    ImportSequentialOurs(state, false);
}

void AgainOurs(benchmark::State& state)
{
    ImportSequentialOurs(state, true);
}

// One table per file with a column per field; a unique index on the
// animal's name (with the alias or notation where an animal has several
// lines) and, in .da1, indexes on the parents' names.
class SqliteSet {
public:
    SqliteSet()
    {
        const std::string path = (BenchFolder() / "sequential.db").string();
        std::filesystem::remove(path);
        db = OpenBenchSqlite(path);
        for (int number = AnimalFile; number < kSequentialFiles; ++number) {
            const std::string table = Table(number);
            std::string columns = "name TEXT";
            for (int column = 2; column <= kSequentialFieldCounts[number]; ++column)
                columns += ", c" + std::to_string(column) + " TEXT";
            const bool severalLines = number == AliasFile || number == NotationFile;
            Exec(db, ("CREATE TABLE " + table + "(" + columns + "); CREATE UNIQUE INDEX " + table + "_name ON " +
                      table + "(name" + (severalLines ? ", c2" : "") + ")")
                         .c_str());
        }
        Exec(db, "CREATE INDEX da1_sire ON da1(c5); CREATE INDEX da1_dam ON da1(c6)");
    }
    ~SqliteSet() { sqlite3_close(db); }
    SqliteSet(const SqliteSet&) = delete;
    SqliteSet& operator=(const SqliteSet&) = delete;

    static std::string Table(int number) { return "da" + std::to_string(number); }

    sqlite3* db = nullptr;
};

SqliteSet& Sqlite()
{
    static SqliteSet set;
    return set;
}

// Every record line of the set into its table, in one transaction.
void InsertSet(sqlite3* db, const char* verb)
{
    Exec(db, "BEGIN");
    for (int number = AnimalFile; number < kSequentialFiles; ++number) {
        const int columns = kSequentialFieldCounts[number];
        std::string sql = std::string(verb) + " INTO " + SqliteSet::Table(number) + " VALUES(?";
        for (int column = 2; column <= columns; ++column)
            sql += ",?";
        Statement insert(db, (sql + ")").c_str());
        std::vector<std::string> fields(static_cast<size_t>(columns));
        LineInputFile input(SetFile(number));
        std::string line;
        input.ReadLine(line); // heading
        input.ReadLine(line); // version
        while (input.ReadLine(line)) {
            if (line.empty())
                continue;
            for (int column = 0; column < columns; ++column) {
                NextField(line, ',', '"', fields[static_cast<size_t>(column)]);
                insert.Bind(column + 1, fields[static_cast<size_t>(column)]);
            }
            insert.Step();
            insert.Reset();
        }
    }
    Exec(db, "COMMIT");
}

bool sqliteFilled = false;

void IntoEmptySqlite(benchmark::State& state)
{
    ExportedSet();
    sqlite3* db = Sqlite().db;
    Once(state, [&] { InsertSet(db, "INSERT"); });
    sqliteFilled = true;
}

void AgainSqlite(benchmark::State& state)
{
    ExportedSet();
    sqlite3* db = Sqlite().db;
    if (!sqliteFilled)
        InsertSet(db, "INSERT");
    sqliteFilled = true;
    Once(state, [&] { InsertSet(db, "INSERT OR IGNORE"); });
}

PHASE("5 sequential import into an empty data set/ours", IntoEmptyOurs);
PHASE("5 sequential import into an empty data set/sqlite", IntoEmptySqlite);
PHASE("6 sequential import again, nothing new/ours", AgainOurs);
PHASE("6 sequential import again, nothing new/sqlite", AgainSqlite);

} // namespace
