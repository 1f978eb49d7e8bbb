// The Alfirin export of the whole breed in alphabetical order, with the name
// index and the breeding records, beside the same export in database order
// and against SQLite holding the same animals:
// one SELECT of every animal with its parents written as the main data and
// its line index, the words of every name put in an indexed table and read
// back in order as the name index, and the litters grouped by SQL as the
// breeding records. Both sides write through the same line files, split
// names by the same routine and clean fields by the same rule. SQLite holds
// each animal's title dates and countries, and builds its titles from them
// by the same rules as the export does, animal by animal.
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/sqlite_statement.h"
#include "bench/timed_progress.h"
#include "bench/title_columns.h"
#include "exchange/alfirin/alfirin_breeding.h"
#include "exchange/alfirin/alfirin_export.h"
#include "exchange/alfirin/alfirin_indexed_file.h"
#include "exchange/alfirin/alfirin_name_index.h"
#include "exchange/alfirin/joined_text.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/line_output_file.h"
#include "model/title_place.h"

#include <stdexcept>

namespace {

// Turns a false result into an exception, so an export that gave up early is not taken for a
// finished one.
void Expect(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// One set of choices for both sides, differing only in the sort. The SQLite side reads just the
// sort, noApostrophe and wordSize from it in WriteNameIndex. The registration format and the extra
// columns are written out by hand in Registration and WriteMainData, so a change to those here has
// to be repeated there.
AlfirinSettings BenchSettings(AlfirinSort sort)
{
    AlfirinSettings settings;
    settings.sortType = sort;
    settings.regNoFormat = AlfirinRegNoFormat::BodyBeforeNumber;
    settings.useAKC = settings.useOriginal = settings.useDual = true;
    settings.noApostrophe = true;
    settings.wordSize = 3;
    settings.customData = {1, 2, 3, 4};
    return settings;
}

// The sort is a template argument, so each order becomes a plain function that PHASE can name and
// the lambda needs no capture. main has already made the breed, so generating it does not fall
// into the time.
template <AlfirinSort Sort>
void AlfirinOurs(benchmark::State& state)
{
    Once(state, [] {
        GeneratedBreed& breed = ExchangeBenchBreed();
        TimedProgress progress;
        Expect(WriteAlfirinFiles(*breed.file, BenchSettings(Sort),
                                 AlfirinFileNames((breed.folder / "ours.dbw").string()), progress),
               "export");
    });
}

// The animals in SQLite, with what their titles are built from.
struct SqliteAnimals {
    sqlite3* db = nullptr;

    // Loads every animal that can be recalled, in one transaction: without the BEGIN each insert
    // would commit on its own. The column order in CREATE TABLE is also the parameter order of the
    // insert, 1 to 4 for the numbers and 5 to 19 for the rest.
    SqliteAnimals()
    {
        GeneratedBreed& breed = ExchangeBenchBreed();
        db = OpenBenchSqlite((breed.folder / "alfirin.db").string());
        Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, birth INTEGER, sire INTEGER, dam INTEGER, name TEXT,"
                 " photo TEXT, title_dates BLOB, countries TEXT, akc TEXT, icountry TEXT, reg_number TEXT,"
                 " other_body TEXT, other_reg TEXT, description TEXT, sex TEXT, c1 TEXT, c2 TEXT, c3 TEXT, c4 TEXT);"
                 "BEGIN");
        Statement insert(db, "INSERT INTO animals VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        TDog dog(*breed.file);
        const int32_t last = breed.file->GetNumberOfIDs();
        // Identifiers start at 1 and the last one is included. One that cannot be recalled is
        // skipped and leaves a gap in the table.
        for (int32_t id = 1; id <= last; ++id) {
            if (!dog.RecallData(id))
                continue;
            // Bound with its length as a blob, since WriteMainData reads this column back through
            // Blob. The empty third entry of texts only keeps its place, so that entry n still
            // belongs to parameter 5 + n: entry 2 is parameter 7, title_dates.
            const std::string dates = TitleDatesColumn(dog);
            const std::string texts[] = {dog.GetName(),
                                         dog.GetPhotoName(),
                                         {},
                                         CountriesColumn(dog),
                                         dog.GetAKC(),
                                         dog.GetICountry(),
                                         dog.GetRegNumber(),
                                         dog.GetOtherBody(),
                                         dog.GetOtherReg(),
                                         dog.GetDescription(),
                                         std::string(1, dog.GetSex()),
                                         dog.GetClearance(1),
                                         dog.GetClearance(2),
                                         dog.GetClearance(3),
                                         dog.GetClearance(4)};
            insert.Bind(1, id).Bind(2, dog.GetBirthDate()).Bind(3, dog.GetSire()).Bind(4, dog.GetDam());
            for (int column = 0; column < 15; ++column) {
                if (column == 2)
                    insert.Bind(5 + column, dates.data(), dates.size());
                else
                    insert.Bind(5 + column, texts[column]);
            }
            insert.Step();
            // A stepped statement must be reset before SQLite accepts new bindings for the next
            // animal.
            insert.Reset();
        }
        // The index is built once all rows are in, which costs less than keeping it up during the
        // inserts. Its NOCASE collation must match the one in OrderBy, or SQLite could not use it
        // for the alphabetical order and would have to sort.
        Exec(db, "COMMIT; CREATE INDEX animals_by_name ON animals(name COLLATE NOCASE); ANALYZE");
    }
    ~SqliteAnimals() { sqlite3_close(db); }
};

// Loaded on the first call and shared by all SQLite phases. The breed is constructed earlier, so
// at exit it is destroyed later, and the database is closed before its folder goes.
sqlite3* SqliteDatabase()
{
    static SqliteAnimals animals;
    return animals.db;
}

// A negative day number gives an empty field, while day 0 is still decoded as a date.
std::string DateText(int64_t day)
{
    if (day < 0)
        return {};
    DateParts parts;
    DecodeDayNumber(static_cast<STDate>(day), parts.day, parts.month, parts.year);
    return FormatDateByMask(parts, ShortDateMask, SystemDateLocale, false);
}

// As the export builds it: "body number" joined by " - ".
std::string Registration(const std::string& kennelClub, Statement& row)
{
    std::string field;
    // Pairs of a number's column in WriteMainData's SELECT and its issuing body, so reordering
    // that SELECT breaks them. With kennel club KC, column 8 "A1", column 10 empty and columns 11
    // and 12 "XC" and "77", the result is "KC A1 - XC 77": an empty number drops its body and its
    // separator too.
    const std::pair<int, std::string> numbers[] = {{8, kennelClub}, {10, row.Text(9)}, {12, row.Text(11)}};
    for (const auto& [column, body] : numbers) {
        const std::string number = row.Text(column);
        if (number.empty())
            continue;
        if (!field.empty())
            field += " - ";
        field += body + " " + number;
    }
    return field;
}

// D becomes M and B becomes F; any other text, empty included, passes unchanged.
std::string Sex(const std::string& letter)
{
    return letter == "D" ? "M" : letter == "B" ? "F" : letter;
}

// The SQL order of the export's order.
std::string OrderBy(AlfirinSort sort)
{
    // Both clauses begin with a space because callers append them straight to the table name or
    // condition.
    return sort == AlfirinSort::Alphabetical ? " ORDER BY name COLLATE NOCASE" : " ORDER BY id";
}

void WriteMainData(sqlite3* db, const std::string& base, Breed_File& file, AlfirinSort sort)
{
    const std::string kennelClub = file.GetThisKennelClub();
    AlfirinIndexedFile files(base + ".dbw", base + ".ixw", "\r\n");
    Statement select(db, ("SELECT id, birth, sire, dam, name, photo, title_dates, countries, akc, icountry, reg_number,"
                          " other_body, other_reg, description, sex, c1, c2, c3, c4 FROM animals" +
                          OrderBy(sort))
                             .c_str());
    // Serves only as a workspace for the title rules; no animal is recalled into it, so the data
    // comes from SQLite alone.
    TDog titles(file);
    while (select.Step()) {
        // The same object serves every row, so it is cleared first, or titles of the previous
        // animal could carry over. The columns must be loaded before TitleRules runs, and both
        // title strings are read after it.
        titles.ClearData();
        LoadTitleColumns(titles, select.Blob(6), select.Text(7));
        titles.TitleRules();
        // An unknown parent is stored as 0 and written as an empty field.
        const auto parent = [&](int column) { return select.Int(column) ? std::to_string(select.Int(column)) : ""; };
        const std::string id = std::to_string(select.Int(0));
        // The position in this array is the position in the line, so the two empty entries hold
        // the places of fields left blank. The last four are clearances 1 to 4.
        const std::string fields[] = {id,
                                      AlfirinFieldText(select.Text(4)),
                                      DateText(select.Int(1)),
                                      parent(2),
                                      parent(3),
                                      AlfirinFieldText(select.Text(5)),
                                      AlfirinFieldText(titles.GetTitleString(PlaceBefore)),
                                      AlfirinFieldText(Registration(kennelClub, select)),
                                      AlfirinFieldText(select.Text(13)),
                                      Sex(select.Text(14)),
                                      AlfirinFieldText(titles.GetTitleString(PlaceAfter)),
                                      {},
                                      {},
                                      AlfirinFieldText(select.Text(15)),
                                      AlfirinFieldText(select.Text(16)),
                                      AlfirinFieldText(select.Text(17)),
                                      AlfirinFieldText(select.Text(18))};
        files.WriteLine(id, Joined(fields, '|'));
    }
    files.Close();
}

void WriteNameIndex(sqlite3* db, const std::string& base, const AlfirinSettings& settings)
{
    // Dropping the table lets each sort order start from an empty one in the same database.
    Exec(db, "DROP TABLE IF EXISTS words; CREATE TABLE words(word TEXT, id INTEGER);"
             "CREATE INDEX words_by_word ON words(word); BEGIN");
    {
        // Words go in following the export's order of animals, so rowid later restores that order
        // within each word. The block ends both statements before the COMMIT.
        Statement names(db, ("SELECT id, name FROM animals" + OrderBy(settings.sortType)).c_str());
        Statement insert(db, "INSERT INTO words VALUES(?, ?)");
        while (names.Step()) {
            for (const std::string& word : AlfirinNameWords(names.Text(1), settings.noApostrophe, settings.wordSize)) {
                insert.Bind(1, word).Bind(2, names.Int(0));
                insert.Step();
                insert.Reset();
            }
        }
    }
    Exec(db, "COMMIT");
    LineOutputFile file(base + ".kxw", LineOutputFile::Mode::Create);
    // Equal words come out together, and their identifiers in the order they were inserted. An
    // index entry ends with the rowid, so words_by_word delivers this order without a sort.
    Statement words(db, "SELECT word, id FROM words ORDER BY word, rowid");
    std::string word;
    std::string line;
    int64_t lastId = 0;
    while (words.Step()) {
        const std::string next = words.Text(0);
        const int64_t id = words.Int(1);
        // A new word writes out the line gathered so far; at the first row that line is still
        // empty and nothing is written. Animals 5 and 9 sharing the word REX give "REX|5,9".
        if (next != word) {
            if (!line.empty())
                file.WriteLine(line);
            word = next;
            line = word + "|" + std::to_string(id);
        } else if (id != lastId) {
            line += ',';
            line += std::to_string(id);
        }
        // If a name yields the same word twice, its two rows are neighbours with the same
        // identifier, and the second is left out. A new word takes its identifier without this
        // test, so one animal can stand under several words.
        lastId = id;
    }
    // The loop writes a line only when the next word begins, so the last one is still pending
    // here.
    if (!line.empty())
        file.WriteLine(line);
    file.Close();
}

// Fills one indexed file in two passes: first a line for each parent listing the keys of its
// litters, then a line for each litter listing its young. Animals lacking either parent belong to
// no litter here.
void WriteBreeding(sqlite3* db, const std::string& base, AlfirinSort sort)
{
    AlfirinIndexedFile files(base + ".brw", base + ".bxw", "\r\n");
    // Column 0 is the parent the line is for, columns 1 to 3 the litter. UNION drops duplicates,
    // so four littermates of sire 3 and dam 4 leave one row under 3 and one under 4. Within a
    // parent the litters run downwards by sire, dam and birth.
    Statement parents(db, "SELECT sire, sire, dam, birth FROM animals WHERE sire <> 0 AND dam <> 0"
                          " UNION SELECT dam, sire, dam, birth FROM animals WHERE sire <> 0 AND dam <> 0"
                          " ORDER BY 1, 2 DESC, 3 DESC, 4 DESC");
    // No row has parent 0, as both conditions exclude it, so the first row always starts a new
    // line.
    int64_t parent = 0;
    std::string line;
    while (parents.Step()) {
        const std::string key = LitterKey(static_cast<int32_t>(parents.Int(1)), static_cast<int32_t>(parents.Int(2)),
                                          static_cast<STDate>(parents.Int(3)));
        if (parents.Int(0) != parent) {
            if (!line.empty())
                files.WriteLine(std::to_string(parent), line);
            parent = parents.Int(0);
            line = std::to_string(parent) + "|" + key;
        } else {
            line += ',';
            line += key;
        }
    }
    if (!line.empty())
        files.WriteLine(std::to_string(parent), line);
    // The outer ORDER BY sets the order of the lines; the inner one concerns the identifiers that
    // group_concat joins with commas. Young 10 and 11 of sire 3 and dam 4 give the litter key
    // followed by "|3|4|10,11".
    Statement litters(db, ("SELECT sire, dam, birth, group_concat(id) FROM"
                           " (SELECT sire, dam, birth, id FROM animals WHERE sire <> 0 AND dam <> 0" +
                           OrderBy(sort) + ") GROUP BY sire, dam, birth ORDER BY sire, dam, birth")
                              .c_str());
    while (litters.Step()) {
        const std::string sire = std::to_string(litters.Int(0));
        const std::string dam = std::to_string(litters.Int(1));
        const std::string key = LitterKey(static_cast<int32_t>(litters.Int(0)), static_cast<int32_t>(litters.Int(1)),
                                          static_cast<STDate>(litters.Int(2)));
        files.WriteLine(key, key + "|" + sire + "|" + dam + "|" + litters.Text(3));
    }
    files.Close();
}

template <AlfirinSort Sort>
void AlfirinSqlite(benchmark::State& state)
{
    // Fetched outside Once, so loading the animals into SQLite is not timed as part of the export.
    sqlite3* db = SqliteDatabase();
    Once(state, [db] {
        GeneratedBreed& breed = ExchangeBenchBreed();
        const std::string base = (breed.folder / "sqlite").string();
        Laps laps;
        WriteMainData(db, base, *breed.file, Sort);
        laps.Lap("SQLite main data");
        WriteNameIndex(db, base, BenchSettings(Sort));
        laps.Lap("SQLite name index");
        WriteBreeding(db, base, Sort);
        laps.Lap("SQLite breeding records");
    });
}

// Runs the same function as the database order phase further down, registered again under the
// alphabetical name so that it stands as a reference beside the alphabetical export.
PHASE("Alfirin export, alphabetical, all five files/database order", AlfirinOurs<AlfirinSort::DatabaseOrder>);
PHASE("Alfirin export, alphabetical, all five files/ours", AlfirinOurs<AlfirinSort::Alphabetical>);
PHASE("Alfirin export, alphabetical, all five files/sqlite", AlfirinSqlite<AlfirinSort::Alphabetical>);
PHASE("Alfirin export, database order, all five files/ours", AlfirinOurs<AlfirinSort::DatabaseOrder>);
PHASE("Alfirin export, database order, all five files/sqlite", AlfirinSqlite<AlfirinSort::DatabaseOrder>);

} // namespace
