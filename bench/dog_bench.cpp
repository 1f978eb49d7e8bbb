// The animal object on a generated breed of 100,000 animals against SQLite 3
// holding the same animals: one row per animal with its fields, indexes on
// name, sire and dam, aliases in a table of their own, every look-up a
// prepared statement. Both sides do the same work per look-up: the whole
// animal with its aliases, the sire and dam of each ancestor, each offspring
// in the order stored, and the name with its titles built by the same rules.
// Each sire's offspring are walked under one read lock, as SQLite reads them
// under one shared lock, that of their statement.
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "bench/sqlite_statement.h"
#include "bench/title_columns.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Also sets the size of the array AncestorsSqlite fills. This and the next two constants are
// repeated as plain text in the phase names at the end, which have to be changed with them.
constexpr uint8_t kAncestorGenerations = 10;
constexpr size_t kPedigrees = 1000;
constexpr size_t kProlificSires = 100;

// Lists of a field joined in one column.
template <typename Get>
std::string Joined(int32_t first, int32_t count, Get get)
{
    // The separator follows every item, the last and the empty ones too, so each item keeps its
    // place: four items of which only the first is set, to "A", give "A" and four separators.
    std::string text;
    for (int32_t which = first; which < first + count; ++which)
        text += get(which) + '\x1f';
    return text;
}

// Holds the keys for all phases, so that both sides look up the same animals in the same order.
// After construction names[i] belongs to identifiers[i], and nothing changes the lists any more.
struct Shared : GeneratedBreed {
    // The identifiers are shuffled into a random order.
    sqlite3* db = nullptr;
    std::vector<std::string> names; // the same animals' names
    std::vector<int32_t> youngest;  // the last animals added
    std::vector<int32_t> prolificSires;

    Shared() : GeneratedBreed("dog")
    {
        // The names of the last two phases state 20 rules; a breed with another number would make
        // them untrue.
        if (file->GetTitleDisplayRulesCount() != 20)
            throw std::runtime_error("the generated breed has other title rules");
        // Must come before the shuffle, while the end of the list still holds the last animals.
        // With fewer than 1,000 animals all of them are taken, since min keeps the iterator from
        // passing the beginning.
        youngest.assign(identifiers.end() - static_cast<std::ptrdiff_t>(std::min(kPedigrees, identifiers.size())),
                        identifiers.end());
        // The fixed seed gives the same order on every run of the same build. LoadSqlite follows
        // because it lines up the names with the shuffled identifiers.
        std::shuffle(identifiers.begin(), identifiers.end(), std::mt19937(20261212));
        LoadSqlite();
    }
    ~Shared()
    {
        if (db)
            sqlite3_close(db);
    }

    void LoadSqlite()
    {
        db = OpenBenchSqlite((folder / "hound.db").string());
        // Column order matters in two places besides the insert: SqliteRecall reads the identifier
        // from the first column, and AncestorsSqlite takes sire and dam from the third and fourth.
        Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL, sire INTEGER, dam INTEGER,"
                 " revised INTEGER, akc TEXT, sex TEXT, birth INTEGER, death INTEGER, title_dates BLOB,"
                 " other_body TEXT, other_reg TEXT, countries TEXT, icountry TEXT, reg_number TEXT,"
                 " description TEXT, cause_death TEXT, breeders TEXT, owners TEXT, clearances TEXT,"
                 " comments TEXT, reliability INTEGER, notations TEXT, microchip TEXT, dna TEXT, photo TEXT);"
                 "CREATE TABLE aliases(name TEXT NOT NULL, id INTEGER);"
                 "BEGIN");
        Statement insert(db, "INSERT INTO animals VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement alias(db, "INSERT INTO aliases VALUES(?,?)");
        // Number of offspring by sire; animals without a sire are counted under 0.
        std::map<int32_t, int32_t> offspring;
        // Rows are added by ascending identifier, which is the key of the table, so SQLite appends
        // each one at the end instead of splitting pages in the middle.
        std::vector<int32_t> inOrder = identifiers;
        std::sort(inOrder.begin(), inOrder.end());
        TDog dog(*file);
        for (const int32_t id : inOrder) {
            dog.RecallData(id);
            names.push_back(dog.GetName());
            ++offspring[dog.GetSire()];
            const std::string sex(1, dog.GetSex());
            const std::string dates = TitleDatesColumn(dog);
            // The text columns in table order, without the numbers and the title dates, which are
            // bound on their own. The loop below finds its column by position, so a new field
            // needs its place here, in the table and in the loop.
            const std::string fields[] = {
                dog.GetName(),
                dog.GetAKC(),
                sex,
                dog.GetOtherBody(),
                dog.GetOtherReg(),
                CountriesColumn(dog),
                dog.GetICountry(),
                dog.GetRegNumber(),
                dog.GetDescription(),
                dog.GetCauseDeath(),
                Joined(1, 4, [&](int32_t w) { return dog.GetBreeder(w); }),
                Joined(1, 4, [&](int32_t w) { return dog.GetOwner(w); }),
                Joined(1, 6, [&](int32_t w) { return dog.GetClearance(w); }),
                Joined(1, 4, [&](int32_t w) { return dog.GetCommentLine(w); }),
                Joined(1, 30, [&](int32_t w) { return dog.GetNotation(w); }),
                dog.GetMicroChip(),
                dog.GetDNAIdent(),
                dog.GetPhotoName(),
            };
            insert.Bind(1, id).Bind(2, fields[0]).Bind(3, dog.GetSire()).Bind(4, dog.GetDam());
            insert.Bind(5, dog.GetRevisedDate()).Bind(6, fields[1]).Bind(7, fields[2]).Bind(8, dog.GetBirthDate());
            insert.Bind(9, dog.GetDeathDate()).Bind(10, dates.data(), dates.size());
            // Columns 11 to 21 are fields 3 to 13, hence minus 8. Column 22 is the number for
            // reliability and has no entry in fields, so from there the distance is 9: column 23
            // takes field 14 and column 26 takes field 17, the last.
            for (int column = 11; column <= 26; ++column) {
                if (column == 22)
                    insert.Bind(column, dog.GetReliability());
                else
                    insert.Bind(column, fields[column - (column > 22 ? 9 : 8)]);
            }
            insert.Step();
            insert.Reset();
            for (int32_t a = 0; a < dog.GetAliasCount(); ++a) {
                const std::string name = dog.GetAliasName(a);
                alias.Bind(1, name).Bind(2, id);
                alias.Step();
                alias.Reset();
            }
        }
        // Indexes are made once all rows are in. The one on sire serves the offspring phase and
        // the one on alias identifiers serves every recall; the NOCASE index on names matches the
        // collation SqliteRecall asks for, without which it could not be used.
        Exec(db, "COMMIT;"
                 "CREATE UNIQUE INDEX animals_by_name ON animals(name COLLATE NOCASE);"
                 "CREATE INDEX animals_by_sire ON animals(sire);"
                 "CREATE INDEX animals_by_dam ON animals(dam);"
                 "CREATE INDEX aliases_by_id ON aliases(id);"
                 "CREATE UNIQUE INDEX aliases_by_name ON aliases(name COLLATE NOCASE);"
                 "ANALYZE");
        // The names in the order of the shuffled identifiers.
        std::map<int32_t, std::string> byId;
        // Until here names follows the ascending identifiers. With identifiers 1, 2, 3 named A, B,
        // C and shuffled to 3, 1, 2, the two loops turn names into C, A, B.
        for (size_t i = 0; i < inOrder.size(); ++i)
            byId[inOrder[i]] = names[i];
        for (size_t i = 0; i < identifiers.size(); ++i)
            names[i] = byId[identifiers[i]];
        // Animals without a sire are no one's offspring, and their entry could otherwise come out
        // as the most prolific sire.
        offspring.erase(0);
        std::vector<std::pair<int32_t, int32_t>> counts(offspring.begin(), offspring.end());
        std::sort(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second > b.second; });
        // A small breed may have fewer than 100 sires. The order among equal counts is not fixed
        // by the sort, but both sides walk this one list.
        for (size_t i = 0; i < std::min(kProlificSires, counts.size()); ++i)
            prolificSires.push_back(counts[i].first);
    }
};

Shared& State()
{
    // main makes the first call before the benchmarks, so neither the breed nor the SQLite tables
    // are built inside a measured phase.
    static Shared shared;
    return shared;
}

// A whole animal from its row and its aliases, as a recall gives it.
struct SqliteAnimal {
    // One string for each column of the table, in its order; numbers are held as their decimal
    // digits, which AncestorsSqlite turns back with stoll.
    std::vector<std::string> columns;
    std::vector<std::string> aliases;
};

class SqliteRecall {
public:
    explicit SqliteRecall(sqlite3* db)
        : byId_(db, "SELECT * FROM animals WHERE id=?"),
          byName_(db, "SELECT * FROM animals WHERE name=? COLLATE NOCASE"),
          aliases_(db, "SELECT name FROM aliases WHERE id=?")
    {
    }
    // The type of the key picks the statement: an integer selects by identifier, a string by name.
    // RecallEverySqlite relies on this to serve both kinds of list with one body.
    bool Find(int32_t id, SqliteAnimal& animal) { return Read(byId_.Bind(1, id), animal); }
    bool Find(const std::string& name, SqliteAnimal& animal) { return Read(byName_.Bind(1, name), animal); }

private:
    bool Read(Statement& select, SqliteAnimal& animal)
    {
        // The caller uses one SqliteAnimal for many look-ups, so the last animal has to go first.
        // When nothing is found both lists stay empty.
        animal.columns.clear();
        animal.aliases.clear();
        const bool found = select.Step();
        if (found) {
            for (int column = 0; column < select.Columns(); ++column)
                animal.columns.push_back(select.Blob(column));
            // The identifier comes from the row and not from the caller, so the aliases are also
            // found after a look-up by name. The row must stay current until then, hence the reset
            // of the select at the end.
            aliases_.Bind(1, select.Int(0));
            while (aliases_.Step())
                animal.aliases.push_back(aliases_.Text(0));
            aliases_.Reset();
        }
        select.Reset();
        return found;
    }

    Statement byId_;
    Statement byName_;
    Statement aliases_;
};

void Expect(bool condition, const char* what)
{
    // With a plain pointer as the parameter, the message becomes a string only on failure, so the
    // check costs next to nothing in loops over every animal.
    if (!condition)
        throw std::runtime_error(what);
}

// Every animal recalled by the keys Shared holds in `Keys`: identifiers or names.
template <auto Keys>
void RecallEveryOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog dog(*s.file);
        // Keys is a pointer to a member of Shared, fixed at compile time. The element type of that
        // vector decides which RecallData is called, so the choice costs nothing in the loop.
        for (const auto& key : s.*Keys)
            Expect(dog.RecallData(key), "recall");
    });
}

template <auto Keys>
void RecallEverySqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        SqliteRecall recall(s.db);
        SqliteAnimal animal;
        for (const auto& key : s.*Keys)
            Expect(recall.Find(key, animal), "select");
    });
}

void AncestorsOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog dog(*s.file);
        // One animal object serves all pedigrees; each is recalled first, then its ancestors are
        // found from it. Handing one ancestor to DoNotOptimize keeps the result in use.
        for (const int32_t id : s.youngest) {
            dog.RecallData(id);
            dog.FindAncestors(kAncestorGenerations);
            benchmark::DoNotOptimize(dog.AncestorAtPos(1));
        }
    });
}

void AncestorsSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        SqliteRecall recall(s.db);
        Statement parents(s.db, "SELECT sire, dam FROM animals WHERE id=?");
        SqliteAnimal animal;
        std::vector<int64_t> heap;
        for (const int32_t id : s.youngest) {
            recall.Find(id, animal);
            // The pedigree lies in an array as a binary heap: the animal at 0, the sire of place c
            // at 2c+1 and the dam at 2c+2. The first three places come from the row just recalled.
            heap.assign({id, std::stoll(animal.columns[2]), std::stoll(animal.columns[3])});
            // Each turn appends the parents of place c. The last place with parents to find is
            // 2^10 - 2 = 1022, the end of the ninth generation. That leaves 3 + 2 x 1022 = 2047
            // places: the animal and 2046 ancestors in ten generations.
            for (size_t c = 1; c <= (size_t{1} << kAncestorGenerations) - 2; ++c) {
                int64_t sire = 0, dam = 0;
                if (heap[c] > 0 && parents.Bind(1, heap[c]).Step()) {
                    sire = parents.Int(0);
                    dam = parents.Int(1);
                }
                parents.Reset();
                // Unknown parents are appended as 0 as well; leaving them out would shift all
                // later places and break the rule of 2c+1 and 2c+2.
                heap.push_back(sire);
                heap.push_back(dam);
            }
            benchmark::DoNotOptimize(heap[1]);
        }
    });
}

// Set by OffspringOurs and compared by OffspringSqlite, so the phase of the engine has to run
// before the one of SQLite.
int64_t offspringWalked = 0;

void OffspringOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog sire(*s.file);
        int64_t count = 0;
        for (const int32_t id : s.prolificSires) {
            sire.RecallData(id);
            Expect(s.file->ReadLock(), "read lock");
            // The walk starts with OffspringFirst and 0, then hands back the child just found to
            // get the next; 0 ends it. The lock is held from the first child to the last and
            // released before the next sire is recalled.
            for (int32_t child = sire.NextOffspring(OffspringFirst, 0); child != 0;
                 child = sire.NextOffspring(OffspringNext, child))
                ++count;
            s.file->Unlock();
        }
        offspringWalked = count;
    });
    state.counters["offspring"] = static_cast<double>(offspringWalked);
}

void OffspringSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        SqliteRecall recall(s.db);
        // Within one sire, the index on sire keeps its entries by identifier, so ORDER BY id can
        // be met from the index without sorting.
        Statement children(s.db, "SELECT id FROM animals WHERE sire=? ORDER BY id");
        SqliteAnimal animal;
        int64_t count = 0;
        for (const int32_t id : s.prolificSires) {
            // The result is not used: it stands for the recall of the sire that the engine's side
            // needs before it can walk.
            recall.Find(id, animal);
            children.Bind(1, id);
            while (children.Step()) {
                benchmark::DoNotOptimize(children.Int(0));
                ++count;
            }
            children.Reset();
        }
        // Equal totals show that both sides walked as many offspring; otherwise their times could
        // not be compared.
        Expect(count == offspringWalked, "the same offspring");
    });
}

void NameAndTitleOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog dog(*s.file);
        // Each animal is recalled whole, and its titles are built from the recalled object.
        for (const int32_t id : s.identifiers) {
            dog.RecallData(id);
            benchmark::DoNotOptimize(dog.GetNameAndTitle());
        }
    });
}

// The row's name, title dates and countries go into an animal object, whose
// titles are then built by the same rules.
void NameAndTitleSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        Statement select(s.db, "SELECT name, title_dates, countries FROM animals WHERE id=?");
        TDog dog(*s.file);
        for (const int32_t id : s.identifiers) {
            select.Bind(1, id).Step();
            // The object is used again for each animal, so titles and countries of the one before
            // must be cleared before the row's values go in. The row is reset only after its
            // columns have been taken over.
            dog.ClearData();
            dog.SetName(select.Text(0));
            LoadTitleColumns(dog, select.Blob(1), select.Text(2));
            select.Reset();
            benchmark::DoNotOptimize(dog.GetNameAndTitle());
        }
    });
}

// Registered in the order of the numbers. Each pair has the same name up to the slash, and both
// sides are given the same member of Shared as their keys.
PHASE("1 recall by identifier, every animal/ours", RecallEveryOurs<&Shared::identifiers>);
PHASE("1 recall by identifier, every animal/sqlite", RecallEverySqlite<&Shared::identifiers>);
PHASE("2 recall by name, every animal/ours", RecallEveryOurs<&Shared::names>);
PHASE("2 recall by name, every animal/sqlite", RecallEverySqlite<&Shared::names>);
PHASE("3 ancestors to 10 generations, 1,000 animals/ours", AncestorsOurs);
PHASE("3 ancestors to 10 generations, 1,000 animals/sqlite", AncestorsSqlite);
PHASE("4 offspring of the 100 most prolific sires/ours", OffspringOurs);
PHASE("4 offspring of the 100 most prolific sires/sqlite", OffspringSqlite);
PHASE("5 name and titles, every animal, 20 rules/ours", NameAndTitleOurs);
PHASE("5 name and titles, every animal, 20 rules/sqlite", NameAndTitleSqlite);

} // namespace

int main(int argc, char** argv)
{
    State();
    // The key repeats the name of a phase registered above; a change to one needs the same change
    // to the other.
    return RunBenchmarksSideBySide(argc, argv, {{"4 offspring of the 100 most prolific sires/sqlite", 5.0}});
}
