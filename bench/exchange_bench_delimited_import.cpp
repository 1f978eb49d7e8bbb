// The delimited import as the user runs it: the breed's delimited export with
// every offered column, every column ticked and lined up with its field, read
// into an empty data set with the breed's settings through the import
// protocol (backup, reader, the question answered Yes). Beside it SQLite
// reading the same file, cut by the same field splitter, into an empty table
// with a unique index on the name and indexes on the parents' names, with
// prepared statements in one transaction, and the reader without the merge.
// The export itself is not timed.
#include "bench/answering_yes_window.h"
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/sqlite_statement.h"
#include "bench/timed_progress.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/restore_data_set.h"
#include "exchange/delimited/delimited_export.h"
#include "exchange/delimited/delimited_file_text.h"
#include "exchange/delimited/delimited_import.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "exchange/import/import_protocol.h"
#include "exchange/import/import_window.h"
#include "exchange/import/imported_text_file.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/field_parsing.h"
#include "model/setup_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

const std::string kDelimitedPhase = "7 delimited import, every column, into an empty data set";

// The breed's export of every offered column, made once.
const std::string& ExportedFile()
{
    static const std::string path = [] {
        GeneratedBreed& breed = ExchangeBenchBreed();
        const HeaderMasks masks = CurrentHeaderMasks();
        DelimitedLayout layout;
        for (const DelimitedColumn& column : OfferedColumns(*breed.file, masks))
            layout.fields.push_back(HeaderText(column, *breed.file, masks));
        const std::string target = (breed.folder / "Import.csv").string();
        TimedProgress progress;
        if (!WriteDelimitedDataSetFile(*breed.file, target, layout, masks, progress))
            throw std::runtime_error("export");
        return target;
    }();
    return path;
}

std::string Header()
{
    const std::string text = ReadImportedTextFile(ExportedFile());
    return HeaderAndSample(text).header;
}

// A new data set with the breed's settings is the current one while it
// lives; the breed is opened again afterwards.
class EmptyDataSet {
public:
    EmptyDataSet() : breed_(ExchangeBenchBreed()), breedName_(breed_.file->GetBreedFileName())
    {
        const BreedSettings settings = *breed_.file;
        const std::filesystem::path folder = breed_.folder / "DelimitedImport";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Backup");
        if (TempFolder.empty())
            TempFolder = breed_.folder.string() + "/";
        ReportsFolder = folder.string() + "/";
        BackupFolder = (folder / "Backup").string() + "/";
        CloseBreedFile(CurrentBreedFile);
        breed_.file = nullptr;
        CurrentBreedFile = Breed_File::Init((folder / "Empty").string(), false, true);
        if (!CurrentBreedFile)
            throw std::runtime_error("no empty data set");
        static_cast<BreedSettings&>(*CurrentBreedFile) = settings;
        Write_Setup(*CurrentBreedFile);
    }
    ~EmptyDataSet()
    {
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(breedName_, false, true);
        breed_.file = CurrentBreedFile.get();
    }
    EmptyDataSet(const EmptyDataSet&) = delete;
    EmptyDataSet& operator=(const EmptyDataSet&) = delete;

private:
    GeneratedBreed& breed_;
    std::string breedName_;
};

// Every column ticked, each facing the field of its name; a column the
// import offers no field for faces none.
DelimitedImportChoices EveryColumn(const Breed_File& file)
{
    DelimitedImportChoices choices;
    choices.fileName = ExportedFile();
    choices.dateMask = DateFormatMask(0, SystemDateLocale.dateSeparator);
    const HeaderMasks masks = CurrentHeaderMasks();
    const HeaderMatcher matcher(file, masks);
    const std::vector<DelimitedColumn> offered = ImportFieldColumns(file);
    for (const std::string& name : SplitDelimitedLine(Header(), choices.delimiter, choices.quote)) {
        const DelimitedColumn column = matcher.Match(name);
        const bool known = std::find(offered.begin(), offered.end(), column) != offered.end();
        choices.columns.push_back({known ? column : DelimitedColumn{}, true});
    }
    return choices;
}

void ImportDelimitedOurs(benchmark::State& state)
{
    ExportedFile();
    const EmptyDataSet empty;
    const DelimitedImportChoices choices = EveryColumn(*CurrentBreedFile);
    AnsweringYesWindow window;
    const ImportRequest request{.reader =
                                    [&](Breed_File& dataSet, const std::string& reportName) {
                                        TimedProgress progress;
                                        return ImportDelimitedRecords(dataSet, reportName, choices, progress);
                                    },
                                .reportCaption = "Errors while reading delimited data from ",
                                .question = "Accept Delimited File Additions and continue?",
                                .helpContext = 1158,
                                .fileName = choices.fileName};
    Once(state, [&] { RunImportProtocol(request, window); });
    state.counters["animals"] = CurrentBreedFile->GetNumberOfIDs();
    state.counters["report kB"] = window.reportBytes / 1e3;
}

// What the reader does besides the merge: the file read and converted, each
// line cut into its columns and assigned to the incoming records.
void ReadAlone(benchmark::State& state)
{
    ExportedFile();
    const EmptyDataSet empty;
    const DelimitedImportChoices choices = EveryColumn(*CurrentBreedFile);
    Once(state, [&] {
        const std::string text = ReadImportedTextFile(choices.fileName);
        IncomingRecords incoming(*CurrentBreedFile);
        size_t position = 0;
        std::string_view line;
        NextTextLine(text, position, line);
        while (NextTextLine(text, position, line)) {
            ReadDelimitedLine(line, choices, incoming);
            benchmark::DoNotOptimize(incoming.animal.GetName());
        }
    });
}

int ColumnOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        throw std::runtime_error("no column " + name);
    return static_cast<int>(found - names.begin());
}

void ImportSqlite(benchmark::State& state)
{
    const std::filesystem::path database = ExchangeBenchBreed().folder / "delimited.sqlite";
    const std::string path = ExportedFile();
    Once(state, [&] {
        std::filesystem::remove(database);
        sqlite3* db = OpenBenchSqlite(database.string());
        {
            const std::string text = ReadImportedTextFile(path);
            size_t position = 0;
            std::string_view line;
            NextTextLine(text, position, line);
            const std::vector<std::string> names = SplitDelimitedLine(line, ',', '"');
            std::string create = "CREATE TABLE animals(";
            std::string insert = "INSERT OR REPLACE INTO animals VALUES(";
            for (size_t column = 0; column < names.size(); ++column) {
                create += (column ? ",c" : "c") + std::to_string(column) + " TEXT";
                insert += column ? ",?" : "?";
            }
            Exec(db, (create + ")").c_str());
            const auto index = [&](const char* kind, const char* label, const std::string& name) {
                Exec(db, (std::string("CREATE ") + kind + "INDEX " + label + " ON animals(c" +
                          std::to_string(ColumnOf(names, name)) + ")")
                             .c_str());
            };
            index("UNIQUE ", "by_name", AnimalNameHeader());
            index("", "by_sire", SireNameHeader());
            index("", "by_dam", DamNameHeader());
            Exec(db, "BEGIN");
            Statement statement(db, (insert + ")").c_str());
            std::vector<std::string> values(names.size());
            while (NextTextLine(text, position, line)) {
                if (line.empty())
                    continue;
                std::string_view rest = line;
                for (size_t column = 0; column < values.size(); ++column) {
                    NextField(rest, ',', '"', values[column]);
                    statement.Bind(static_cast<int>(column) + 1, values[column]);
                }
                statement.Step();
                statement.Reset();
            }
            Exec(db, "COMMIT");
        }
        sqlite3_close(db);
    });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

PHASE(kDelimitedPhase + "/sqlite", ImportSqlite);
PHASE(kDelimitedPhase + "/reader alone, without the merge", ReadAlone);
PHASE(kDelimitedPhase + "/ours", ImportDelimitedOurs);

} // namespace
