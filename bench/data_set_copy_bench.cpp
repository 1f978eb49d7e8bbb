// The copy of a data set (File | Copy File, without its windows) on a
// generated breed of 100,000 animals, against one pass of recall by
// identifier over the same data set, under the read lock in stretches of as
// many animals as the copy holds it, and against SQLite 3 doing the same copy
// animal by animal in one transaction: each animal's row read by identifier,
// each parent's name read by identifier and looked up by name in the copy,
// inserted as a row of name and sex or given its sex, then the animal
// inserted or completed with its record and its aliases. SQLite holds each
// animal's record as the bytes the engine stores for it.
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "bench/sqlite_statement.h"
#include "exchange/copy/data_set_copy.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/data_set_lock.h"
#include "model/dog.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// A failed check leaves the phase body by exception, before Timed has stored its seconds, so work
// that went wrong gives no figure for the ratio. Unlike assert, it also works in builds with
// NDEBUG.
void Expect(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// One data set and one SQLite database of the same animals, built once and then only read by the
// phases; the copies go to other names in the same folder. The destructor body runs before that of
// the base, so the database is closed while the generated breed still exists.
struct Shared : GeneratedBreed {
    sqlite3* db = nullptr;
    int32_t names = 0;

    Shared() : GeneratedBreed("copy", 2027)
    {
        // Taken from the source before any phase runs: both copies and the recall pass are checked
        // against this number.
        names = file->GetNumberOfNames();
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
        Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL, sire INTEGER, dam INTEGER,"
                 " sex TEXT, record BLOB);"
                 "CREATE TABLE aliases(name TEXT NOT NULL, id INTEGER);"
                 "BEGIN");
        // Both statements are prepared once and live through the whole walk. SQLite refuses new
        // values on a statement that has been stepped and not reset, so every Step here is
        // followed by Reset before the next animal or alias is bound.
        Statement insert(db, "INSERT INTO animals VALUES(?,?,?,?,?,?)");
        Statement alias(db, "INSERT INTO aliases VALUES(?,?)");
        TDog dog(*file);
        AnimalRecord animal{};
        RawRecord raw{};
        WalkAnimals(dog, {},
                    [&](TDog& found) {
                        const int32_t id = found.GetPermID();
                        file->ReadData(animal, raw, id);
                        const std::string name = found.GetName();
                        const std::string sex(1, found.GetSex());
                        insert.Bind(1, id).Bind(2, name).Bind(3, found.GetSire()).Bind(4, found.GetDam()).Bind(5, sex);
                        // The record column gets only the bytes RecLen counts for this record, not
                        // the whole RawRecord buffer, so SQLite moves as much data per animal as
                        // the record really has.
                        insert.Bind(6, raw.data(), static_cast<size_t>(file->RecLen(raw.data()))).Step();
                        insert.Reset();
                        for (int32_t a = 0; a < found.GetAliasCount(); ++a) {
                            const std::string aliasName = found.GetAliasName(a);
                            alias.Bind(1, aliasName).Bind(2, id).Step();
                            alias.Reset();
                        }
                        return true;
                    },
                    {});
        // The indexes are made after the rows, in one pass each, instead of being kept up at every
        // insert. The alias index serves the copy, which asks for the aliases of one identifier at
        // a time. The unique index fails if two names differ only in the case of ASCII letters.
        Exec(db, "COMMIT;"
                 "CREATE UNIQUE INDEX animals_by_name ON animals(name COLLATE NOCASE);"
                 "CREATE INDEX aliases_by_id ON aliases(id);"
                 "ANALYZE");
    }
};

Shared& State()
{
    // Built at the first call. main calls it before the benchmarks start, which keeps the making
    // of the breed and the loading of SQLite out of every phase's time.
    static Shared shared;
    return shared;
}

// Wall time of each phase by the name given to Timed; main divides two of them. A phase that did
// not run, or that threw, has no entry.
std::map<std::string, double> seconds;

// Runs the body through Once and takes its time a second time with its own clock, since main needs
// the seconds of two phases together after the run. Objects local to the body are destroyed before
// the clock is read, so closing them is part of the time.
template <typename Body>
void Timed(benchmark::State& state, const char* name, Body body)
{
    Once(state, [&] {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

void CopyOurs(benchmark::State& state)
{
    Timed(state, "copy", [] {
        Shared& s = State();
        const std::string target = (s.folder / "Copy").string();
        const DataSetCopyOutcome outcome = MakeDataSetCopy(*s.file, target, {});
        Expect(outcome.result == DataSetCopyResult::Copied, "copy");
        // Opening the copy again shows that it is a usable data set, beyond the outcome reported.
        // Opening, counting and closing fall within the measured time, as the count and the
        // detaching do for SQLite.
        std::unique_ptr<Breed_File> copy = Breed_File::Init(target, true, true);
        Expect(copy && copy->GetNumberOfNames() == s.names, "the copy holds as many names as the source");
    });
}

void RecallPassOurs(benchmark::State& state)
{
    Timed(state, "recall pass", [] {
        Shared& s = State();
        TDog dog(*s.file);
        int32_t recalled = 0;
        const int32_t last = s.file->GetNumberOfIDs();
        LockStretches stretches(*s.file);
        // Identifiers run from 1 to the last one, and some may have no animal. Those recall as
        // false and add 0, so with 5 identifiers and 4 animals the sum is 4, which must equal the
        // number of names.
        for (int32_t id = 1; id <= last; ++id) {
            // Step comes before each recall, so that no animal is read without the lock; a refusal
            // ends the phase.
            Expect(stretches.Step(), "read lock");
            recalled += dog.RecallData(id) ? 1 : 0;
        }
        Expect(recalled == s.names, "recall every animal");
    });
}

// The copy's side of SQLite: a table like the source's, its name index made
// before the first row, since every parent is looked up by name.
class SqliteCopy {
public:
    // Preparing a statement resolves its tables, so the target must already be attached as "copy"
    // with its tables made. The object has to be destroyed before that database is detached,
    // because its statements refer to it.
    explicit SqliteCopy(sqlite3* db)
        : db_(db), animal_(db, "SELECT name, sire, dam, sex, record FROM animals WHERE id=?"),
          parentName_(db, "SELECT name FROM animals WHERE id=?"), aliases_(db, "SELECT name FROM aliases WHERE id=?"),
          byName_(db, "SELECT id FROM copy.animals WHERE name=? COLLATE NOCASE"),
          addParent_(db, "INSERT INTO copy.animals(name, sex) VALUES(?,?)"),
          setSex_(db, "UPDATE copy.animals SET sex=? WHERE id=?"),
          add_(db, "INSERT INTO copy.animals(name, sire, dam, sex, record) VALUES(?,?,?,?,?)"),
          complete_(db, "UPDATE copy.animals SET sire=?, dam=?, sex=?, record=? WHERE id=?"),
          addAlias_(db, "INSERT INTO copy.aliases VALUES(?,?)")
    {
    }

    void CopyAnimal(int64_t id)
    {
        // A gap in the identifiers is passed over; the statement is still reset for the next one.
        if (!animal_.Bind(1, id).Step()) {
            animal_.Reset();
            return;
        }
        const std::string name = animal_.Text(0);
        // Parents go first, so their identifiers in the copy are known when the animal is stored.
        // Suppose animal 3 has sire 7: 7 is not yet copied and gets a row of name and sex, perhaps
        // as 4. When the loop reaches 7, Find returns 4 and that row is completed. Identifiers in
        // the copy can therefore differ from the source. Parent uses statements of its own, so the
        // row of animal_ stays current meanwhile.
        const int64_t sire = Parent(animal_.Int(1), "D");
        const int64_t dam = Parent(animal_.Int(2), "B");
        const std::string sex = animal_.Text(3);
        const std::string record = animal_.Blob(4);
        animal_.Reset();
        const int64_t stored = Find(name);
        if (stored == 0) {
            add_.Bind(1, name).Bind(2, sire).Bind(3, dam).Bind(4, sex).Bind(5, record.data(), record.size()).Step();
            add_.Reset();
        } else {
            complete_.Bind(1, sire).Bind(2, dam).Bind(3, sex).Bind(4, record.data(), record.size()).Bind(5, stored);
            complete_.Step();
            complete_.Reset();
        }
        // Only the insert path may ask for the last row: after an update the last row inserted can
        // be that of a parent. The aliases are then stored under the copy's identifier, not the
        // source's.
        const int64_t copied = stored != 0 ? stored : sqlite3_last_insert_rowid(db_);
        aliases_.Bind(1, id);
        while (aliases_.Step()) {
            const std::string alias = aliases_.Text(0);
            addAlias_.Bind(1, alias).Bind(2, copied).Step();
            addAlias_.Reset();
        }
        aliases_.Reset();
    }

private:
    // Returns 0 for an unknown name. That cannot be mistaken for a row, since SQLite numbers the
    // rows of an empty table from 1.
    int64_t Find(const std::string& name)
    {
        const int64_t id = byName_.Bind(1, name).Step() ? byName_.Int(0) : 0;
        byName_.Reset();
        return id;
    }

    // The copy's identifier of the parent, made or given its sex; 0 when the
    // source has no animal of that identifier.
    int64_t Parent(int64_t id, const std::string& sex)
    {
        // An identifier of 0 or less is not looked up at all. Resetting a statement that was not
        // stepped does no harm, so both ways out share the call.
        if (id <= 0 || !parentName_.Bind(1, id).Step()) {
            parentName_.Reset();
            return 0;
        }
        const std::string name = parentName_.Text(0);
        parentName_.Reset();
        int64_t parent = Find(name);
        if (parent == 0) {
            addParent_.Bind(1, name).Bind(2, sex).Step();
            addParent_.Reset();
            return sqlite3_last_insert_rowid(db_);
        }
        setSex_.Bind(1, sex).Bind(2, parent).Step();
        setSex_.Reset();
        return parent;
    }

    sqlite3* db_;
    Statement animal_;
    Statement parentName_;
    Statement aliases_;
    Statement byName_;
    Statement addParent_;
    Statement setSex_;
    Statement add_;
    Statement complete_;
    Statement addAlias_;
};

void CopySqlite(benchmark::State& state)
{
    Timed(state, "copy sqlite", [] {
        Shared& s = State();
        const std::string target = (s.folder / "copy.db").string();
        // A file left by an earlier run of the phase would make CREATE TABLE fail. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(target);
        AttachBenchSqlite(s.db, target, "copy");
        Exec(s.db, "CREATE TABLE copy.animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL, sire INTEGER, dam INTEGER,"
                   " sex TEXT, record BLOB);"
                   "CREATE UNIQUE INDEX copy.animals_by_name ON animals(name COLLATE NOCASE);"
                   "CREATE TABLE copy.aliases(name TEXT NOT NULL, id INTEGER);"
                   "BEGIN");
        {
            // The block ends before COMMIT, so the copy's statements and the one holding the
            // highest identifier are finalized by then and keep no read open on either database.
            SqliteCopy copy(s.db);
            Statement last(s.db, "SELECT max(id) FROM animals");
            last.Step();
            for (int64_t id = 1; id <= last.Int(0); ++id)
                copy.CopyAnimal(id);
        }
        Exec(s.db, "COMMIT");
        Statement count(s.db, "SELECT count(*) FROM copy.animals");
        count.Step();
        Expect(count.Int(0) == s.names, "the SQLite copy holds as many names as the source");
        // SQLite does not detach a database while a statement is still reading from it, so the
        // count is reset first.
        count.Reset();
        Exec(s.db, "DETACH DATABASE copy");
    });
}

PHASE("1 copy of every animal/ours", CopyOurs);
PHASE("1 copy of every animal/sqlite", CopySqlite);
PHASE("2 recall by identifier, every animal/ours", RecallPassOurs);

} // namespace

int main(int argc, char** argv)
{
    State();
    const int result = RunBenchmarksSideBySide(argc, argv, {{"1 copy of every animal/sqlite", 1.5}});
    // A filter on the command line can leave out either phase. Without this test, operator[] would
    // add a zero entry and the ratio would mean nothing. With 3 s for the copy and 2 s for the
    // pass it prints 1.50.
    if (seconds.count("copy") && seconds.count("recall pass"))
        std::printf("\ncopy / recall pass: %.2f\n", seconds["copy"] / seconds["recall pass"]);
    return result;
}
