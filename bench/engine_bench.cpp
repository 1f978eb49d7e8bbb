// The storage engine against SQLite 3 on the same 100,000 records: six
// indexes, records of 300 to 900 bytes, names of 15 to 45 characters, sire
// and dam drawn from earlier records. Phases run in order on one data set.
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/sqlite_statement.h"
#include "engine/coding.h"
#include "engine/file_faults.h"
#include "engine/fileblock_object.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine/key_encoding.h"
#include "engine/reindex.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The source of truth for both engines: records are not kept, but made again from these few fields
// by RecordOf whenever one is stored, changed or deleted.
struct Animal {
    int32_t id = 0;
    int32_t sire = 0;
    int32_t dam = 0;
    std::string name;
    int32_t length = 0; // of the whole record
};

std::string Syllables(std::mt19937& random, int count)
{
    static const char* const parts[] = {"AR",  "BEL", "CAR", "DOR", "EN",  "FAL", "GAR", "HIL",
                                        "IN",  "KAS", "LOR", "MAR", "NOR", "OS",  "PER", "QUIN",
                                        "RAV", "SEL", "TOR", "UL",  "VAN", "WIL", "YS",  "ZAR"};
    std::string word;
    // The remainder is taken by 24, the number of entries in parts; adding a syllable means
    // changing both.
    for (int i = 0; i < count; ++i)
        word += parts[random() % 24];
    return word;
}

// Unique names: a kennel prefix, a call name and the animal's number in letters.
std::vector<Animal> MakeAnimals(int32_t count)
{
    // The fixed seed repeats the same animals on each run of the same build, so that times from
    // different runs can be compared.
    std::mt19937 random(20261212);
    std::vector<Animal> animals(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Animal& a = animals[static_cast<size_t>(i)];
        a.id = i + 1;
        // The first eleven animals have no parents. Later ones draw from 1 to i while their own
        // identifier is i + 1, so a parent is always an earlier record: the animal at i = 11 is
        // number 12 and draws from 1 to 11.
        a.sire = i > 10 ? static_cast<int32_t>(random() % static_cast<uint32_t>(i)) + 1 : 0;
        a.dam = i > 10 ? static_cast<int32_t>(random() % static_cast<uint32_t>(i)) + 1 : 0;
        std::string tag;
        // The number in base 26, lowest digit first: 0 gives "A", 26 gives "AB" and 27 gives "BB".
        // The test for an empty tag is what gives 0 its letter.
        for (int32_t v = i; v > 0 || tag.empty(); v /= 26)
            tag += static_cast<char>('A' + v % 26);
        const size_t wanted = 15 + random() % 31;
        std::string words = Syllables(random, 2) + "'S " + Syllables(random, 8);
        // The tag and the space before it are kept out of the length, so the whole name has
        // exactly the wanted size: with 20 wanted and the tag "BB", the words get 17 characters,
        // then come 1 and 2. The tag stays whole after the last space, which makes each name
        // unique.
        words.resize(wanted - tag.size() - 1);
        a.name = words + " " + tag;
        a.length = 300 + static_cast<int32_t>(random() % 601);
    }
    return animals;
}

// Record: 4 zero bytes, id, sire, dam, total length (16-bit), name length,
// the name, filler.
std::vector<uint8_t> RecordOf(const Animal& a)
{
    // The filler brings the record to its full length; the fields are then written over its
    // beginning. The shortest record has 300 bytes and its name starts at 19, so a name of 45
    // characters fits.
    std::vector<uint8_t> record(static_cast<size_t>(a.length), 0x5A);
    EncodeFixed32(record.data(), 0);
    EncodeFixed32(record.data() + 4, static_cast<uint32_t>(a.id));
    EncodeFixed32(record.data() + 8, static_cast<uint32_t>(a.sire));
    EncodeFixed32(record.data() + 12, static_cast<uint32_t>(a.dam));
    EncodeFixed16(record.data() + 16, static_cast<uint16_t>(a.length));
    record[18] = static_cast<uint8_t>(a.name.size());
    std::memcpy(record.data() + 19, a.name.data(), a.name.size());
    return record;
}

IsamIndDescr BreedIndexes()
{
    // The engine counts indexes from 1 and this array from 0, so d[0] describes index 1. In order
    // they are name, identifier, name, sire, dam, identifier. Entries with 1 in duplicates match
    // the plain indexes in OpenSqlite, those with 0 the unique ones.
    IsamIndDescr d{};
    const uint8_t lengths[] = {39, 5, 39, 5, 5, 5};
    const uint8_t duplicates[] = {0, 1, 0, 1, 1, 0};
    for (size_t k = 0; k < 6; ++k)
        d[k] = {lengths[k], duplicates[k]};
    return d;
}

// The only place that turns a record into its keys. BenchSet uses it while records are stored and
// the re-index phase is handed it directly, when no set is open, so both must get the same keys
// from it. Indexes 2 and 6 share the default case, the identifier. Its offsets are those written
// by RecordOf.
void BenchKey(const uint8_t* record, int index, std::string& key)
{
    switch (index) {
    case 1:
    case 3:
        StringToPackedKey(std::string_view(reinterpret_cast<const char*>(record + 19), record[18]), 39, key);
        break;
    case 4:
        LongintToKey(DecodeSigned32(record + 8), key);
        break;
    case 5:
        LongintToKey(DecodeSigned32(record + 12), key);
        break;
    default:
        LongintToKey(DecodeSigned32(record + 4), key);
        break;
    }
}

// Tells the engine how to read the records RecordOf makes: their keys, their length and whether
// two are the same. The length is read from the record itself, at offset 16.
class BenchSet : public VarFileblockObject {
public:
    void BuildKey(const uint8_t* record, int index, std::string& key) override { BenchKey(record, index, key); }
    bool EqualRec(const uint8_t* a, const uint8_t* b) override
    {
        // Lengths are compared first, so memcmp reads no further than the end of either record.
        return RecLen(a) == RecLen(b) && std::memcmp(a, b, static_cast<size_t>(RecLen(a))) == 0;
    }
    int32_t RecLen(const uint8_t* record) override { return DecodeFixed16(record + 16); }
    // An engine error becomes an exception here, which is why the phases do not test the outcome
    // of each AddRecord, UpdateRecord or DeleteRecord.
    void HardError() override { throw std::runtime_error("engine error " + std::to_string(IsamErrorCode)); }
};

// State carried from phase to phase. The bulk adds put the open set and the open database here,
// the later phases read and change them, and references[i] remains the record number of animals[i]
// throughout.
struct Shared {
    std::filesystem::path folder;
    std::vector<Animal> animals;
    std::vector<int32_t> references; // record number of each animal
    std::unique_ptr<BenchSet> set;
    sqlite3* db = nullptr;

    Shared()
    {
        // The process number in the name keeps two runs at the same time out of each other's
        // files.
        folder = std::filesystem::temp_directory_path() / ("stirpex-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        animals = MakeAnimals(BenchAnimalCount());
        if (InitIsamEngine(2, 1024) == 0) // as the data model starts the engine
            throw std::runtime_error("engine start");
    }
    ~Shared()
    {
        // The set and the database are closed by hand, because members are destroyed only after
        // this body, and the files should be closed before their folder is removed.
        set.reset();
        if (db)
            sqlite3_close(db);
        std::filesystem::remove_all(folder);
    }
};

Shared& State()
{
    // Built by the first phase that asks for it, as main does not call it. The save mode
    // measurement fetches it before starting its clocks, so the making of the animals is not in
    // its times.
    static Shared shared;
    return shared;
}

// The base name, the save mode and the network setting are all that differ between the sets, so
// their times can be set against each other. The 6 must agree with BreedIndexes and with the count
// given to the re-index.
std::unique_ptr<BenchSet> NewEngineSet(const std::string& base, bool saveMode, bool network = true)
{
    auto set = std::make_unique<BenchSet>();
    if (!set->InitCreate(base, 256, 6, BreedIndexes(), false, false, saveMode, network))
        throw std::runtime_error("create " + std::to_string(IsamErrorCode));
    set->SetAddEmptyKeys(false);
    return set;
}

void AddAll(BenchSet& set, std::vector<int32_t>& references)
{
    Shared& s = State();
    // Sized beforehand, since AddRecord writes each record number into its place.
    references.assign(s.animals.size(), 0);
    // One lock covers the whole load, as one transaction does in SqliteAddAll.
    set.Lock();
    for (size_t i = 0; i < s.animals.size(); ++i) {
        const std::vector<uint8_t> record = RecordOf(s.animals[i]);
        set.AddRecord(references[i], record.data());
    }
    set.Unlock();
}

void OpenSqlite(const std::string& file)
{
    Shared& s = State();
    // The database of the phase before is closed and a new file begun. Statements on the old one
    // must be gone by now, so callers keep theirs in a narrower scope.
    if (s.db)
        sqlite3_close(s.db);
    std::filesystem::remove(file);
    s.db = OpenBenchSqlite(file);
    // The same six indexes as the engine's, made before the first row, so that both sides keep
    // them up at every insert. The identifier is an ordinary column here and not the row's key, so
    // finding it goes through an index, as in the engine.
    Exec(s.db, "CREATE TABLE animals(id INTEGER, name TEXT, sire INTEGER, dam INTEGER, body BLOB);"
               "CREATE UNIQUE INDEX by_name ON animals(name);"
               "CREATE INDEX by_name_id ON animals(id);"
               "CREATE UNIQUE INDEX by_name2 ON animals(name COLLATE NOCASE);"
               "CREATE INDEX by_sire ON animals(sire);"
               "CREATE INDEX by_dam ON animals(dam);"
               "CREATE UNIQUE INDEX by_id ON animals(id);");
}

// All records in one transaction.
void SqliteAddAll()
{
    Shared& s = State();
    Exec(s.db, "BEGIN");
    {
        // The statement ends with the block, before COMMIT.
        Statement insert(s.db, "INSERT INTO animals VALUES(?,?,?,?,?)");
        for (const Animal& a : s.animals) {
            const std::vector<uint8_t> record = RecordOf(a);
            insert.Bind(1, a.id).Bind(2, a.name).Bind(3, a.sire).Bind(4, a.dam).Bind(5, record.data(), record.size());
            insert.Step();
            insert.Reset();
        }
    }
    Exec(s.db, "COMMIT");
}

std::vector<size_t> RandomOrder(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<size_t> order(count);
    // Each place is drawn on its own, so one animal can come up twice and another not at all. The
    // same count and seed give the same list, which is how both sides get equal work.
    for (size_t& i : order)
        i = random() % State().animals.size();
    return order;
}

// Each record reaches the disk on its own, as the record editor stores it:
// ours in save mode on a network data set and on a single-user one, and
// SQLite committing each record. The three take turns, a hundred records
// each, so that the disk and the load of the machine weigh on all alike;
// each side's time is the sum of its turns. A flush costs milliseconds:
// the first 2,000 records are enough for the ratios.
struct SaveModeAdds {
    // Seconds, summed over the turns of each side.
    double network = 0;
    double singleUser = 0;
    double sqlite = 0;
    double networkFlushes = 0; // per record
    double singleUserFlushes = 0;
};

const SaveModeAdds& InterleavedSaveModeAdds()
{
    // The measurement runs once, at the first call. All save mode phases read from the stored
    // result, so their figures come from the same interleaved run whichever of them asks first.
    static const SaveModeAdds adds = [] {
        using Clock = std::chrono::steady_clock;
        constexpr size_t kTurn = 100;
        constexpr size_t kRecords = 2000;
        Shared& s = State();
        const size_t records = std::min(kRecords, s.animals.size());
        SaveModeAdds result;
        const auto network = NewEngineSet((s.folder / "saved").string(), true, true);
        const auto alone = NewEngineSet((s.folder / "saved-alone").string(), true, false);
        // Also makes this database the shared one; the bulk add of SQLite later closes it and
        // begins its own.
        OpenSqlite((s.folder / "committed.db").string());
        Statement insert(s.db, "INSERT INTO animals VALUES(?,?,?,?,?)");
        int64_t flushes[2] = {};
        // One turn of the engine on the set given. It takes the lock once for the turn, and the
        // clock stops after Unlock, so whatever unlocking writes is counted. The flush count is
        // read before the plan is cleared.
        const auto oursTurn = [&](BenchSet& set, size_t from, size_t to, double& seconds, int64_t& flushCount) {
            SetFileFaultPlan({}); // no faults: only the counts start afresh
            const auto start = Clock::now();
            set.Lock();
            for (size_t i = from; i < to; ++i) {
                const std::vector<uint8_t> record = RecordOf(s.animals[i]);
                int32_t reference = 0;
                set.AddRecord(reference, record.data());
            }
            set.Unlock();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            flushCount += GetFileOpCounts().flushes;
            ClearFileFaultPlan();
        };
        for (size_t from = 0; from < records; from += kTurn) {
            // The last turn is shorter when the records are no multiple of 100: with 250 the turns
            // are 0 to 100, 100 to 200 and 200 to 250.
            const size_t to = std::min(records, from + kTurn);
            oursTurn(*network, from, to, result.network, flushes[0]);
            const auto start = Clock::now();
            for (size_t i = from; i < to; ++i) {
                const Animal& a = s.animals[i];
                // Made within the measured time, as in the engine's turn, so both carry the same
                // cost for it.
                const std::vector<uint8_t> record = RecordOf(a);
                insert.Bind(1, a.id).Bind(2, a.name).Bind(3, a.sire).Bind(4, a.dam);
                // No BEGIN comes before this, so SQLite commits every insert by itself.
                insert.Bind(5, record.data(), record.size()).Step();
                insert.Reset();
            }
            result.sqlite += std::chrono::duration<double>(Clock::now() - start).count();
            oursTurn(*alone, from, to, result.singleUser, flushes[1]);
        }
        result.networkFlushes = static_cast<double>(flushes[0]) / static_cast<double>(records);
        result.singleUserFlushes = static_cast<double>(flushes[1]) / static_cast<double>(records);
        std::printf("save mode: %.2f flushes per record on a network data set, %.2f single-user\n",
                    result.networkFlushes, result.singleUserFlushes);
        return result;
    }();
    return adds;
}

void BulkAddOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        // This set stays open for the phases 2 to 7, which also need the record numbers AddAll
        // leaves in references.
        s.set = NewEngineSet((s.folder / "animals").string(), false);
        AddAll(*s.set, s.references);
    });
}

void BulkAddSqlite(benchmark::State& state)
{
    Once(state, [] {
        OpenSqlite((State().folder / "animals.db").string());
        SqliteAddAll();
    });
}

// Every animal in a random order, found by its identifier or by its name,
// and its record read.
enum class LookUp { ByIdentifier, ByName };

constexpr uint32_t OrderSeed(LookUp by)
{
    // Both sides of a look-up share a seed and so an order, while the two kinds of look-up differ,
    // so the second does not repeat the sequence of the first.
    return by == LookUp::ByIdentifier ? 1 : 2;
}

template <LookUp by>
void LookUpsOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        std::vector<uint8_t> buffer(65520);
        for (const size_t i : RandomOrder(s.animals.size(), OrderSeed(by))) {
            std::string key;
            // The key must be built just as BenchKey builds it for that index, or nothing would be
            // found: index 6 holds the identifier, index 1 the packed name at length 39.
            if constexpr (by == LookUp::ByIdentifier)
                LongintToKey(s.animals[i].id, key);
            else
                StringToPackedKey(s.animals[i].name, 39, key);
            int32_t reference = 0;
            s.set->FindKey(by == LookUp::ByIdentifier ? 6 : 1, reference, key);
            // Set afresh for each record, so that nothing GetRecord may leave in it reaches the
            // next call.
            int32_t length = static_cast<int32_t>(buffer.size());
            s.set->GetRecord(reference, buffer.data(), length);
            benchmark::DoNotOptimize(buffer.data());
        }
    });
}

template <LookUp by>
void LookUpsSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        // Only the body is selected, the counterpart of the whole record read by the engine's
        // side.
        Statement select(s.db, by == LookUp::ByIdentifier ? "SELECT body FROM animals WHERE id=?"
                                                          : "SELECT body FROM animals WHERE name=?");
        for (const size_t i : RandomOrder(s.animals.size(), OrderSeed(by))) {
            if constexpr (by == LookUp::ByIdentifier)
                select.Bind(1, s.animals[i].id);
            else
                select.Bind(1, s.animals[i].name);
            select.Step();
            benchmark::DoNotOptimize(select.BlobBytes(0));
            select.Reset();
        }
    });
}

void NameWalkOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        int32_t reference = 0;
        std::string key;
        int64_t count = 0;
        // An empty key starts the walk at the beginning of index 1. Every call sets IsamOkFlag
        // anew, so the condition must be tested before any other engine call. An error ends the
        // loop just as the end of the index does; the count below tells them apart.
        for (s.set->SearchKey(1, reference, key); IsamOkFlag; s.set->NextKey(1, reference, key))
            ++count;
        if (count != static_cast<int64_t>(s.animals.size()))
            throw std::runtime_error("walk count");
    });
}

void NameWalkSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        // The index on name does not hold the identifier column, so the table itself has to be
        // read too.
        Statement walk(s.db, "SELECT name, id FROM animals ORDER BY name");
        int64_t count = 0;
        while (walk.Step())
            ++count;
        if (count != static_cast<int64_t>(s.animals.size()))
            throw std::runtime_error("walk count");
    });
}

void UpdateDeleteOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        // With 100,000 animals the first 20,000 are renamed and the last 10,000 deleted, so no
        // record is in both groups. The walk of the name index expects every animal and has to run
        // before this.
        const size_t updates = s.animals.size() / 5;
        s.set->Lock();
        for (size_t i = 0; i < updates; ++i) {
            // The old record must be made before the name changes, since the engine is given both:
            // it should see the bytes it has stored as the former state. Only the first letter
            // changes, so the length stays, and the tag at the end keeps the name unique.
            const std::vector<uint8_t> before = RecordOf(s.animals[i]);
            s.animals[i].name[0] = 'Z';
            const std::vector<uint8_t> after = RecordOf(s.animals[i]);
            s.set->UpdateRecord(s.references[i], before.data(), after.data());
        }
        for (size_t i = 0; i < updates / 2; ++i) {
            // Counts down from the last animal: 99,999, then 99,998, and so on to 90,000. The
            // entries stay in animals and references, though their records are gone.
            const size_t victim = s.animals.size() - 1 - i;
            const std::vector<uint8_t> record = RecordOf(s.animals[victim]);
            s.set->DeleteRecord(s.references[victim], record.data());
        }
        s.set->Unlock();
    });
}

void UpdateDeleteSqlite(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        const size_t updates = s.animals.size() / 5;
        Exec(s.db, "BEGIN");
        {
            // Both statements end with the block, before the transaction is committed.
            Statement update(s.db, "UPDATE animals SET name=?, body=? WHERE id=?");
            for (size_t i = 0; i < updates; ++i) {
                const Animal& a = s.animals[i]; // renamed by the engine's phase
                const std::vector<uint8_t> record = RecordOf(a);
                update.Bind(1, a.name).Bind(2, record.data(), record.size()).Bind(3, a.id).Step();
                update.Reset();
            }
            Statement erase(s.db, "DELETE FROM animals WHERE id=?");
            for (size_t i = 0; i < updates / 2; ++i) {
                erase.Bind(1, s.animals[s.animals.size() - 1 - i].id).Step();
                erase.Reset();
            }
        }
        Exec(s.db, "COMMIT");
    });
}

void RebuildOurs(benchmark::State& state)
{
    // The set is open again afterwards, as the next phase still asks it for its name.
    Once(state, [] { State().set->RebuildAndReopen(); });
}

void RebuildSqlite(benchmark::State& state)
{
    // VACUUM rewrites the whole database file and cannot run inside a transaction; the earlier
    // phases have committed theirs.
    Once(state, [] { Exec(State().db, "VACUUM"); });
}

void ReIndexOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        // The name is fetched before the set is closed, as the re-index works on the files by
        // name. The shared set stays closed from here on, so no phase that uses it can follow.
        const std::string name = s.set->Name();
        s.set.reset();
        ReIndexResult result;
        // The count, the descriptions and the key function are those the set was created with;
        // others would give indexes that do not fit its records.
        ReIndexFileblock(name, 6, BreedIndexes(), result, true, BenchKey, true);
        if (!IsamOkFlag)
            throw std::runtime_error("re-index " + std::to_string(IsamErrorCode));
    });
}

void ReIndexSqlite(benchmark::State& state)
{
    // Without a name, REINDEX builds every index of the database again from the table and leaves
    // the rows as they are.
    Once(state, [] { Exec(State().db, "REINDEX"); });
}

// The variables exist only so that their initializers register the phases, in the order written
// here. These phases report seconds already measured in turns and do not time their own call.
[[maybe_unused]] const auto* const kSaveModeNetwork =
    ItemPhase("1 bulk add, save mode on, 2,000 records/ours", [] { return InterleavedSaveModeAdds().network; })
        -> Unit(benchmark::kMillisecond);
[[maybe_unused]] const auto* const kSaveModeSqlite =
    ItemPhase("1 bulk add, save mode on, 2,000 records/sqlite", [] { return InterleavedSaveModeAdds().sqlite; })
        -> Unit(benchmark::kMillisecond);
[[maybe_unused]] const auto* const kSaveModeAlone =
    ItemPhase("1 bulk add, save mode on, 2,000 records, single-user/ours",
              [] { return InterleavedSaveModeAdds().singleUser; }) -> Unit(benchmark::kMillisecond);
// Reports the same seconds as the other SQLite phase in save mode: there was one SQLite run, shown
// beside each of the two engine settings.
[[maybe_unused]] const auto* const kSaveModeAloneSqlite =
    ItemPhase("1 bulk add, save mode on, 2,000 records, single-user/sqlite",
              [] { return InterleavedSaveModeAdds().sqlite; }) -> Unit(benchmark::kMillisecond);
// From here on each phase builds on the ones before it: the bulk adds fill both stores, the
// updates rename animals for both sides, and the re-index closes the engine's set.
PHASE("1 bulk add, save mode off/ours", BulkAddOurs);
PHASE("1 bulk add, save mode off/sqlite", BulkAddSqlite);
PHASE("2 look-ups by identifier/ours", LookUpsOurs<LookUp::ByIdentifier>);
PHASE("2 look-ups by identifier/sqlite", LookUpsSqlite<LookUp::ByIdentifier>);
PHASE("3 look-ups by name/ours", LookUpsOurs<LookUp::ByName>);
PHASE("3 look-ups by name/sqlite", LookUpsSqlite<LookUp::ByName>);
PHASE("4 walk of the name index/ours", NameWalkOurs);
PHASE("4 walk of the name index/sqlite", NameWalkSqlite);
PHASE("5 updates and deletes/ours", UpdateDeleteOurs);
PHASE("5 updates and deletes/sqlite", UpdateDeleteSqlite);
PHASE("6 rebuild (VACUUM)/ours", RebuildOurs);
PHASE("6 rebuild (VACUUM)/sqlite", RebuildSqlite);
PHASE("7 re-index alone (REINDEX)/ours", ReIndexOurs);
PHASE("7 re-index alone (REINDEX)/sqlite", ReIndexSqlite);

} // namespace

int main(int argc, char** argv)
{
    // The name has to stay the same as in the registration of that phase above.
    return RunBenchmarksSideBySide(argc, argv, {{"7 re-index alone (REINDEX)/sqlite", 1.2}});
}
