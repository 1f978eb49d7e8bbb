// The stud-book import as the user runs it: a list of every animal of the
// generated breed with its titles, sire and dam, written once (untimed), then
// imported into an empty data set with the breed's settings: the file read
// and converted, the backup of the data set, the reader with its report and
// error list, the data set opened again and the question answered Yes.
// Beside it SQLite reads the same file into an empty table with a unique
// index on the name and indexes on the parents' names: per line the sire and
// the dam inserted when new and the animal inserted or updated, through
// prepared statements in one transaction.
#include "bench/answering_yes_window.h"
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/sqlite_statement.h"
#include "bench/timed_progress.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/backup_window.h"
#include "exchange/backup/restore_data_set.h"
#include "exchange/import/field_cutter.h"
#include "exchange/import/import_lock.h"
#include "exchange/import/import_protocol.h"
#include "exchange/import/import_window.h"
#include "exchange/import/imported_text_file.h"
#include "exchange/kennel_list/kennel_list_import.h"
#include "exchange/kennel_list/stud_book_line.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/line_output_file.h"
#include "model/setup_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The dialog's date, given to every animal of the list and, in the list,
// to its sires and dams, so that an animal met first as a parent agrees
// with its own line.
constexpr PubDate kIssue = (2024 - 1880) * 100 + 5;

std::string TwoDigits(int32_t value)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value % 100));
    return text;
}

std::string BirthText(const TDog& dog)
{
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    if (dog.GetBirthDate() == kNoDate)
        return {};
    DecodeDayNumber(dog.GetBirthDate(), day, month, year);
    return TwoDigits(month) + '-' + TwoDigits(day) + '-' + TwoDigits(year);
}

std::string TitledName(TDog& dog)
{
    std::string name = dog.GetBeforeTitles();
    if (!name.empty())
        name += ' ';
    name += dog.GetName();
    if (const std::string after = dog.GetAfterTitles(); !after.empty())
        name += ' ' + after;
    return name;
}

std::string StudBookRegistration(const TDog& dog)
{
    return dog.GetAKC().empty() ? "*" : dog.GetAKC();
}

// Name, registration and stud-book date of a parent; empty fields for none.
std::string ParentFields(Breed_File& file, int32_t identifier)
{
    TDog parent(file);
    if (identifier == 0 || !parent.RecallData(identifier))
        return "||";
    return TitledName(parent) + '|' + StudBookRegistration(parent) + '|' + TwoDigits(kIssue % 100) + '-' +
           TwoDigits(kIssue / 100 + 1880);
}

std::string CountryOf(Breed_File& file, int32_t identifier)
{
    TDog dog(file);
    return identifier != 0 && dog.RecallData(identifier) ? dog.GetICountry() : std::string();
}

// The list of every animal of the breed, in the order they were added.
std::string WriteStudBook(GeneratedBreed& breed)
{
    const std::string path = (breed.folder / "studbook.txt").string();
    std::ofstream out(path, std::ios::binary);
    out << "Name|Sex|Number|Born|Description|Owner/Breeder|Sire|Number|Published|Dam|Number|Published|Country|"
           "Sire's|Dam's\r\n";
    Breed_File& file = *breed.file;
    TDog dog(file);
    for (const int32_t identifier : breed.identifiers) {
        if (!dog.RecallData(identifier))
            continue;
        const char sex = dog.GetSex() == SexLetters[MaleLetter]     ? 'M'
                         : dog.GetSex() == SexLetters[FemaleLetter] ? 'F'
                                                                    : ' ';
        out << TitledName(dog) << '|' << sex << '|' << StudBookRegistration(dog) << '|' << BirthText(dog) << '|'
            << dog.GetDescription() << '|' << dog.GetOwner(1) << '/' << dog.GetBreeder(1) << '|'
            << ParentFields(file, dog.GetSire()) << '|' << ParentFields(file, dog.GetDam()) << '|' << dog.GetICountry()
            << '|' << CountryOf(file, dog.GetSire()) << '|' << CountryOf(file, dog.GetDam()) << "\r\n";
    }
    return path;
}

struct StudBookFile {
    StudBookFile()
    {
        GeneratedBreed& breed = ExchangeBenchBreed();
        path = WriteStudBook(breed);
        std::fprintf(stderr, "stud book of %zu animals: %ju bytes\n", breed.identifiers.size(),
                     std::filesystem::file_size(path));
    }
    std::string path;
};

const StudBookFile& TheStudBook()
{
    static const StudBookFile studBook;
    return studBook;
}

// Ours: into a new data set with the breed's settings, the generated breed
// held aside meanwhile.
void StudBookOurs(benchmark::State& state)
{
    GeneratedBreed& breed = ExchangeBenchBreed();
    const std::string list = TheStudBook().path;
    const std::filesystem::path folder = breed.folder / "studbook-import";
    std::filesystem::create_directories(folder / "Backup");
    // The folders point into `folder` while it lives: the phases after this
    // one find them as they were.
    const std::string folders[] = {TempFolder, BackupFolder, ReportsFolder};
    TempFolder = folder.string() + "/";
    BackupFolder = (folder / "Backup").string();
    ReportsFolder = folder.string() + "/";
    std::unique_ptr<Breed_File> generated = std::move(CurrentBreedFile);
    const std::string empty = (folder / "Empty").string();
    CurrentBreedFile = Breed_File::Init(empty, false, true);
    if (!CurrentBreedFile)
        throw std::runtime_error("create " + empty);
    static_cast<BreedSettings&>(*CurrentBreedFile) = static_cast<const BreedSettings&>(*generated);
    CurrentBreedFile->SetThisKennelClub("AKC");
    Write_Setup(*CurrentBreedFile);

    AnsweringYesWindow window;
    int32_t names = 0;
    for (auto _ : state) {
        Laps laps;
        const std::string text = ReadImportedTextFile(list);
        laps.Lap("list read and converted");
        KennelListChoices choices;
        choices.publication = kIssue;
        choices.currentYear = 2026;
        const ImportRequest request{.reader =
                                        [&](Breed_File& dataSet, const std::string& reportName) {
                                            laps.Lap("backup, data set reopened");
                                            TimedProgress progress;
                                            return ImportKennelList(dataSet, KennelList::StudBook, reportName, text,
                                                                    choices, progress);
                                        },
                                    .reportCaption = "Errors while reading AKC Stud Book data from ",
                                    .question = "Accept Stud Book Additions and continue?",
                                    .helpContext = 1159,
                                    .fileName = list};
        RunImportProtocol(request, window);
        laps.Lap("data set reopened, archive deleted");
        names = CurrentBreedFile->GetNumberOfNames();
    }
    state.counters["animals"] = names;
    state.counters["report bytes"] = window.reportBytes;
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = std::move(generated);
    std::filesystem::remove_all(folder);
    TempFolder = folders[0];
    BackupFolder = folders[1];
    ReportsFolder = folders[2];
}

// The reader's own share: every line read into the incoming records, on
// the generated breed locked as the reader locks its data set, without the
// merge.
void StudBookLinesOnly(benchmark::State& state)
{
    const std::string text = ReadImportedTextFile(TheStudBook().path);
    KennelListChoices choices;
    choices.publication = kIssue;
    choices.currentYear = 2026;
    IncomingRecords records(*CurrentBreedFile);
    const ImportLock lock(*CurrentBreedFile);
    int64_t named = 0;
    for (auto _ : state) {
        size_t start = text.find('\n') + 1;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            ReadStudBookLine(text.substr(start, end - start - (end > start && text[end - 1] == '\r')), choices,
                             records);
            named += !records.animal.GetName().empty();
            start = end + 1;
        }
    }
    state.counters["animals"] = static_cast<double>(named);
}

const std::string kMale = "M";
const std::string kFemale = "F";

void StudBookSqlite(benchmark::State& state)
{
    const std::string list = TheStudBook().path;
    const std::string database = (ExchangeBenchBreed().folder / "studbook.sqlite").string();
    int64_t rows = 0;
    for (auto _ : state) {
        std::filesystem::remove(database);
        sqlite3* db = OpenBenchSqlite(database);
        Exec(db, "CREATE TABLE animals (name TEXT NOT NULL, sex TEXT, reg TEXT, birth TEXT, description TEXT, "
                 "owner TEXT, sire TEXT, dam TEXT, published INTEGER, country TEXT)");
        Exec(db, "CREATE UNIQUE INDEX animal_name ON animals(name)");
        Exec(db, "CREATE INDEX animal_sire ON animals(sire)");
        Exec(db, "CREATE INDEX animal_dam ON animals(dam)");
        Exec(db, "BEGIN");
        {
            Statement parent(db, "INSERT INTO animals (name, sex, reg, published, country) VALUES (?1, ?2, ?3, ?4, ?5) "
                                 "ON CONFLICT(name) DO NOTHING");
            Statement animal(db,
                             "INSERT INTO animals (name, sex, reg, birth, description, owner, sire, dam, published, "
                             "country) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT(name) DO UPDATE "
                             "SET sex = ?2, reg = ?3, birth = ?4, description = ?5, owner = ?6, sire = ?7, dam = ?8, "
                             "published = ?9, country = ?10");
            std::ifstream in(list, std::ios::binary);
            std::string line;
            std::getline(in, line);
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                FieldCutter fields(line, '|', '"', TextCase::AsIs);
                std::string values[15];
                for (std::string& value : values)
                    value = fields.Text();
                for (const int first : {6, 9}) {
                    if (values[first].empty())
                        continue;
                    parent.Bind(1, values[first]).Bind(2, first == 6 ? kMale : kFemale).Bind(3, values[first + 1]);
                    parent.Bind(4, int64_t{kIssue}).Bind(5, values[first == 6 ? 13 : 14]);
                    parent.Step();
                    parent.Reset();
                }
                animal.Bind(1, values[0]).Bind(2, values[1]).Bind(3, values[2]).Bind(4, values[3]).Bind(5, values[4]);
                animal.Bind(6, values[5])
                    .Bind(7, values[6])
                    .Bind(8, values[9])
                    .Bind(9, int64_t{kIssue})
                    .Bind(10, values[12]);
                animal.Step();
                animal.Reset();
            }
        }
        Exec(db, "COMMIT");
        Statement count(db, "SELECT count(*) FROM animals");
        count.Step();
        rows = count.Int(0);
        sqlite3_close(db);
    }
    state.counters["rows"] = static_cast<double>(rows);
    std::filesystem::remove(database);
}

const char kStudBookPhase[] = "8 stud-book import into an empty data set";

} // namespace

BENCHMARK(StudBookSqlite)
    ->Name(std::string(kStudBookPhase) + "/sqlite")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(StudBookLinesOnly)
    ->Name(std::string(kStudBookPhase) + "/lines read, no merge")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(StudBookOurs)
    ->Name(std::string(kStudBookPhase) + "/ours")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
