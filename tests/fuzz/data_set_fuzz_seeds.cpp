// Writes the seed corpora of the data-set targets: sound files made by the
// engine and the model, and a few damaged ones of the kinds a data set meets
// (an open marker left set, an index cut short, a store interrupted by a
// power cut, a looping chain, a page holding too many items).
//
//   data_set_fuzz_seeds <corpus folder>      (tests/fuzz/corpus)
#include "tests/fuzz/fuzz_support.h"

#include "engine/coding.h"
#include "engine/file_faults.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "model/breed_file.h"
#include "model/breed_keys.h"
#include "model/calendar_date.h"
#include "model/dog.h"
#include "model/name_keys.h"
#include "model/setup_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Set once by main before a seed writer runs; WriteSeed puts each target's folder beneath it.
fs::path corpus;

// A row of a breed data set's index file (six index slots), and where the
// slot of the animal name index lies in it.
constexpr size_t kBreedIndexRow = 2 * (6 + 62 * 48) + 4 * (6 + 62 * 14);
// One page of 48-byte items and one of 14-byte items come before it: 2982 + 874 = 3856. A whole
// row is 2 * 2982 + 4 * 874 = 9460 bytes.
constexpr size_t kAnimalNameSlot = (6 + 62 * 48) + (6 + 62 * 14);

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes)
{
    const fs::path folder = corpus / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

// Overwrites in place, so the file keeps its length. A patch that would run past the end is
// dropped whole: one byte at offset 20 needs a file of at least 21 bytes.
void Poke(std::string& file, size_t offset, std::string_view bytes)
{
    if (offset + bytes.size() <= file.size())
        file.replace(offset, bytes.size(), bytes);
}

std::string Int32Bytes(int32_t value)
{
    uint8_t bytes[4];
    EncodeFixed32(bytes, static_cast<uint32_t>(value));
    // The length is given because the bytes may be zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

// The three files of a data set as one data_set_files input.
struct DataSetFiles {
    std::string dat;
    std::string ix;
    std::string dia;

    explicit DataSetFiles(const FuzzFolder& folder)
        : dat(folder.Read("Set.DAT")), ix(folder.Read("Set.IX")), dia(folder.Read("Set.DIA"))
    {
    }
    // The order must stay data, index, ".DIA", as the data_set_files target takes its parts in
    // that order and has no names to go by.
    std::string Input() const
    {
        std::string input;
        AppendPart(input, dat);
        AppendPart(input, ix);
        AppendPart(input, dia);
        return input;
    }
};

// The variant decides which optional fields are filled: 3 gives sex B, registration SR100111, a
// date for title 1 and an alias, while 4 gives sex D, title 3 held and the long notations. A
// parent of 0 means none is given. The identifier returned serves as sire or dam of later animals.
int32_t StoreAnimal(Breed_File& file, const std::string& name, int32_t sire, int32_t dam, int variant)
{
    TDog dog(file);
    // No SetName follows; the new animal gets its name through this recall alone.
    dog.RecallData(name);
    dog.SetSire(sire);
    dog.SetDam(dam);
    dog.SetSex(variant % 2 ? 'B' : 'D');
    dog.SetAKC("SR" + std::to_string(100000 + variant * 37));
    dog.SetBirthDate(EncodeDayNumber(1 + variant, 1 + variant % 12, 2010 + variant, 10));
    if (variant % 3 == 0)
        dog.SetTitleDate(1, static_cast<PubDate>(13001 + variant));
    if (variant % 2 == 0)
        dog.SetTitleDate(3, kPubDateHeld);
    dog.SetCountry(1, "CAN");
    dog.SetBreeder(1, "Kennel " + std::to_string(variant));
    if (variant == 4) {
        // A long record: its body takes several sections.
        for (int32_t line = 1; line <= 30; ++line)
            dog.SetNotation(line, "Notation line " + std::to_string(line) + " of a long record, kept whole.");
    }
    if (variant % 2 == 1)
        dog.AddAlias(name + " Also Known");
    dog.StoreData();
    return dog.GetPermID();
}

// Six animals over three generations, one deleted again (its records are
// free), with aliases, titles and one long record.
void FillDataSet(Breed_File& file)
{
    // Parents are stored first because their identifiers go into the offspring. The order also
    // matters to callers: InterruptedStore names 1 and 2 as parents, and PackedRecordSeeds looks
    // up 1, 2 and 5, so a further animal belongs after these.
    const int32_t sire = StoreAnimal(file, "Alder of Fenwick", 0, 0, 0);
    const int32_t dam = StoreAnimal(file, "Bramble of Fenwick", 0, 0, 1);
    const int32_t son = StoreAnimal(file, "Cobalt of Fenwick", sire, dam, 2);
    const int32_t daughter = StoreAnimal(file, "Damson of Fenwick", sire, dam, 3);
    // Sire and dam are full siblings, so Alder and Bramble turn up on both sides of this pedigree.
    // Variant 4 also makes it the long record.
    StoreAnimal(file, "Elder of Fenwick", son, daughter, 4);
    StoreAnimal(file, "Fennel of Fenwick", son, 0, 5);
    TDog gone(file);
    gone.RecallData(StoreAnimal(file, "Gorse of Fenwick", 0, daughter, 7));
    gone.DeleteData();
}

std::unique_ptr<Breed_File> OpenDataSet(const FuzzFolder& folder, bool saveMode = true)
{
    auto file = Breed_File::Init(folder.File("Set"), false, saveMode);
    if (!file) {
        std::fprintf(stderr, "cannot open a data set in %s\n", folder.Path().c_str());
        std::exit(1);
    }
    return file;
}

// A store of a new animal interrupted before its `write`-th write reached
// the disk, as a power cut would leave it.
DataSetFiles InterruptedStore(int64_t write)
{
    FuzzFolder folder;
    {
        // The model and the data set go out of scope before the fork, so the child opens the files
        // afresh and inherits no open handles or buffered pages.
        QuietModel model(folder);
        auto file = OpenDataSet(folder);
        FillDataSet(*file);
    }
    // The fault ends the whole process at the chosen write, so the store runs in a child and the
    // parent lives on to collect the files.
    const pid_t child = ::fork();
    if (child == 0) {
        QuietModel model(folder);
        auto file = OpenDataSet(folder);
        FileFaultPlan plan;
        plan.exitAtWrite = write;
        // Set only after the data set is open, so that the opening runs without the fault and the
        // store is what gets cut short.
        SetFileFaultPlan(plan);
        // Should the store finish, the child leaves by _exit, which runs no destructors: the
        // folder object it shares with the parent must not be torn down here.
        StoreAnimal(*file, "Hazel of Fenwick", 1, 2, 8);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The files are read into the result before the local folder object is destroyed.
    return DataSetFiles(folder);
}

void DataSetSeeds()
{
    const std::string target = "data_set_files";
    {
        FuzzFolder folder;
        QuietModel model(folder);
        OpenDataSet(folder);
        WriteSeed(target, "new_data_set", DataSetFiles(folder).Input());
    }
    // This folder outlives the inner block, so the files are read only once the model and the data
    // set are gone. Each damaged seed below starts from its own copy of the sound files, so the
    // damages never add up.
    FuzzFolder folder;
    {
        QuietModel model(folder);
        auto file = OpenDataSet(folder);
        FillDataSet(*file);
    }
    const DataSetFiles sound(folder);
    WriteSeed(target, "six_animals", sound.Input());

    DataSetFiles marked = sound;
    Poke(marked.dat, 20, std::string(1, '\1'));
    WriteSeed(target, "open_marker_set", marked.Input());

    DataSetFiles cut = sound;
    // The minimum keeps resize from lengthening a shorter file with zeros.
    cut.ix.resize(std::min(cut.ix.size(), kBreedIndexRow)); // the headers, no pages
    WriteSeed(target, "index_headers_only", cut.Input());

    DataSetFiles looping = sound;
    // Record 3's chain of sections points back at itself.
    Poke(looping.dat, 3 * 256 + 252, Int32Bytes(3));
    WriteSeed(target, "looping_chain", looping.Input());

    DataSetFiles crowded = sound;
    // Row 0 holds the headers, so this is the animal name page of row 1, at 9460 + 3856 = 13316.
    // The count is two bytes, low byte first, on a page with room for 62.
    Poke(crowded.ix, kBreedIndexRow + kAnimalNameSlot, std::string("\xC8\x00", 2)); // 200 items
    WriteSeed(target, "page_too_many_items", crowded.Input());

    std::string dataOnly;
    AppendPart(dataOnly, sound.dat);
    WriteSeed(target, "data_file_only", dataOnly);

    for (const int64_t write : {2, 5}) {
        const DataSetFiles interrupted = InterruptedStore(write);
        WriteSeed(target, "interrupted_store_" + std::to_string(write), interrupted.Input());
    }
}

// The identifier must belong to a stored animal. The length goes in as the buffer's capacity and
// comes back as the record's own size, which cuts the result.
std::string StoredRecord(Breed_File& file, int32_t identifier)
{
    int32_t reference = 0;
    file.FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
    RawRecord raw{};
    int32_t length = static_cast<int32_t>(raw.size());
    file.GetRecord(reference, raw.data(), length);
    return std::string(reinterpret_cast<const char*>(raw.data()), static_cast<size_t>(length));
}

// Each seed is one lead byte and then a stored record: 0 before records stored plain, 1 before the
// one stored with encryption on.
void PackedRecordSeeds()
{
    const std::string target = "packed_record";
    FuzzFolder folder;
    QuietModel model(folder);
    auto file = OpenDataSet(folder, false);
    FillDataSet(*file);
    for (const int32_t identifier : {1, 2, 5}) {
        const std::string record = StoredRecord(*file, identifier);
        WriteSeed(target, "animal_" + std::to_string(identifier), std::string(1, '\0') + record);
        if (identifier == 5) {
            std::string trailing = record + std::string(60, '\x7F');
            // The stated length grows by the same 60, so the extra bytes count as part of the
            // record instead of lying beyond it.
            WriteInt32(reinterpret_cast<uint8_t*>(trailing.data()), kPackedLengthOffset,
                       ReadInt32(reinterpret_cast<const uint8_t*>(trailing.data()), kPackedLengthOffset) + 60);
            WriteSeed(target, "body_with_trailing_bytes", std::string(1, '\0') + trailing);
            std::string overlong = record;
            overlong[kPackedBodyOffset + 4] = 21;
            WriteSeed(target, "string_past_its_field", std::string(1, '\0') + overlong);
        }
    }
    // Switched on only after the plain seeds are written, since it affects what is stored from
    // here on.
    file->SetEncryption(true);
    TDog full(*file);
    full.RecallData("Zinnia of Fenwick");
    full.SetAKC(std::string(20, 'Z'));
    for (int32_t line = 1; line <= 30; ++line)
        full.SetNotation(line, std::string(65, static_cast<char>('A' + line % 26)));
    full.SetPhotoName(std::string(255, 'p'));
    full.StoreData();
    WriteSeed(target, "enciphered_full_strings", std::string(1, '\1') + StoredRecord(*file, full.GetPermID()));
}

void SettingsSeeds()
{
    const std::string target = "settings_file";
    FuzzFolder folder;
    QuietModel model(folder);
    BreedSettings settings;
    settings.SetBreedFullName("Fenwick Hound");
    settings.SetThisCountry("USA");
    settings.SetThisKennelClub("AKC");
    settings.SetDualReg(true);
    // Name, abbreviation and place of each title; the place is a digit turned into its number
    // below, so "2" becomes 2.
    const char* titles[][3] = {{"Champion", "CH", "1"},
                               {"Grand Champion", "GCH", "1"},
                               {"Field Champion", "FC", "1"},
                               {"Companion Dog", "CD", "0"},
                               {"Obedience Champion", "OTCH", "2"}};
    for (int i = 0; i < 5; ++i) {
        settings.SetUserTitleName(i + 1, titles[i][0]);
        settings.SetUserTitleAbbr(i + 1, titles[i][1]);
        settings.SetUserTitlePlace(i + 1, titles[i][2][0] - '0');
    }
    settings.SetMedHeading(1, "Hips");
    settings.SetMedHeading(2, "Eyes");
    settings.SetForeignTitle(1);
    settings.SetForeignMax(3);
    settings.SetForeignDisplay("Intl.");
    settings.AddDescription("Smooth");
    settings.AddDescription("Rough, \"broken\" coat");
    // The three calls together describe one phantom title, whose abbreviation DC is the result of
    // the first display rule.
    settings.AddPhantomTitle("Dual Champion");
    settings.AddPhantomAbbr("DC");
    settings.AddPhantomPlace("Before");
    settings.AddTitleDisplayRule("CH,FC -->> DC");
    settings.AddTitleDisplayRule("CH,GCH -->> GCH");
    WriteSetupFile(settings, folder.File("Set"), false);
    const std::string written = folder.Read("Set.cfg");
    WriteSeed(target, "breed_with_titles", written);
    WriteSeed(target, "empty", "");
    WriteSeed(target, "no_title_rules",
              "[Breed]\r\nBreed Title=Fenwick Hound\r\n[Titles]\r\nTitle 1=Champion\r\n"
              "Abbreviation 1=CH\r\nPlace 1=Before\r\nPosition 1=7\r\n");
    // Mixes counts that disagree with their entries, a negative count, a gap in the numbering, a
    // rule without its arrow, a section repeated in lower case, and lines ended by a lone carriage
    // return.
    WriteSeed(target, "odd_lines",
              "; a comment\n[Breed]\nDual Registration=yes\n  Breed Title =  Spaced Out  \nno equals sign\n"
              "[Descriptions]\nCount=99999999\nDescr 1=a\nDescr 3=c\n[Phantom Titles]\nCount=-4\n"
              "[Title Rules]\nCount=2\nRule 1=XX -->> YY\nRule 2=no separator\n[breed]\nPhoto Path=second\n"
              "[Unknown]\nKept=1\r[Titles]\rPlace 2=before\r");
}

void BtreeSeed(const std::string& name, int itemsPerPage, int keys, int removed)
{
    FuzzFolder folder;
    QuietModel model(folder);
    InitIsamEngine(0, 16);
    const std::string set = folder.File("Set");
    CreateFileblock(set, kBtreeFuzzRecordLength, kBtreeFuzzIndexes, kBtreeFuzzDescription);
    if (itemsPerPage != 62) {
        // Index headers for smaller pages: row 0 laid out anew.
        std::string row;
        for (int k = 0; k < kBtreeFuzzIndexes; ++k) {
            const int keyLength = kBtreeFuzzDescription[static_cast<size_t>(k)].keyLength;
            // A page is 6 bytes plus, for each item, the key and 9 more: with 4 items and a key
            // length of 10, 6 + 4 * 19 = 82.
            const int pageSize = 6 + itemsPerPage * (keyLength + 9);
            std::string header =
                Int32Bytes(-1) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(pageSize) + Int32Bytes(0) +
                std::string(1, static_cast<char>(kBtreeFuzzDescription[static_cast<size_t>(k)].allowDuplicates)) +
                std::string(1, '\0') + Int32Bytes(0) + std::string(1, static_cast<char>(itemsPerPage)) +
                std::string(1, '\0');
            // Padded to a full page, so that the headers in row 0 take the same widths as the
            // pages in the rows after it.
            header.resize(static_cast<size_t>(pageSize), '\0');
            row += header;
        }
        // Replaces the index file CreateFileblock made, and so must come before the fileblock is
        // opened.
        folder.Write("Set.IX", row);
    }
    Fileblock* fb = nullptr;
    OpenFileblock(fb, set, false, false, false, false);
    for (int i = 0; i < keys; ++i) {
        // Only 17 different keys, so the first index fills with duplicates told apart by their
        // references.
        const std::string dup = "K" + std::to_string(i % 17);
        // Multiplying modulo a prime scatters the insertions while keeping the keys distinct: i =
        // 1 gives Key7919, i = 13 gives Key2944.
        const std::string unique = "Key" + std::to_string(i * 7919 % 100003);
        AddKey(fb, 1, i + 1, dup);
        AddKey(fb, 2, i + 1, unique);
    }
    for (int i = 0; i < removed; ++i) {
        // Rebuilds the keys of every third insertion with the formulas above, which must stay in
        // step: i = 2 stands for insertion 6, reference 7, K6 and Key47514.
        DeleteKey(fb, 1, i * 3 + 1, "K" + std::to_string((i * 3) % 17));
        DeleteKey(fb, 2, 0, "Key" + std::to_string(i * 3 * 7919 % 100003));
    }
    // Closed before the index is read back, as changed pages may still be in the cache.
    CloseFileblock(fb);
    WriteSeed("btree_pages", name, folder.Read("Set.IX"));
}

void BtreeSeeds()
{
    BtreeSeed("empty_indexes", 62, 0, 0);
    // 150 keys do not fit on one page of 62, so the tree has to split.
    BtreeSeed("two_levels", 62, 150, 0);
    BtreeSeed("small_pages_deep", 4, 70, 0);
    BtreeSeed("small_pages_free_chain", 4, 60, 25);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    corpus = argv[1];
    DataSetSeeds();
    PackedRecordSeeds();
    SettingsSeeds();
    BtreeSeeds();
    return 0;
}
