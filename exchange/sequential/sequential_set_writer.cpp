/*
 * Writes a whole sequential set, with every output file open from construction to Close. An
 * animal's lines either go straight to the files or are held in memory and written at Close, and
 * both ways build them through MakeAnimalRecords. Parents' names come from a two-level cache that
 * is also fed with the animals already handled, which saves reading many parent records again.
 */
#include "exchange/sequential/sequential_set_writer.h"

#include "engine/file_names.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <utility>

namespace {

// Names kept before they become the older ones: with those, enough for the
// popular sires and the dams of recent litters.
constexpr size_t kSequentialKeptNames = 65536;

} // namespace

SequentialSetWriter::SequentialSetWriter(Breed_File& file, const std::string& base,
                                         const SequentialRecordChoices& choices, bool databaseOrder)
    : choices_(choices), parent_(std::make_unique<TDog>(file)), keepWritten_(databaseOrder)
{
    // Follows the order of the extensions, so that an index into paths_ and outputs_ is the file
    // number.
    for (const char* extension : kSequentialExtensions) {
        paths_.push_back(ResolveFileName(base + '.' + extension));
        outputs_.push_back(std::make_unique<LineOutputFile>(paths_.back(), LineOutputFile::Mode::Create));
    }
    for (const std::string& line : TitleSetupLines(file))
        outputs_[TitleSetupFile]->WriteLine(line);
    const std::string version = SequentialVersionLine(FileFormatVersion, file.GetIndexVersion());
    for (int number = AnimalFile; number < kSequentialFiles; ++number) {
        outputs_[number]->WriteLine(SequentialHeadingLine(file, number));
        outputs_[number]->WriteLine(version);
    }
}

// When names_ is full it becomes the older level and the former older level is discarded, so at
// most 131072 names are held. A returned reference lasts only until its level is discarded.
const std::string& SequentialSetWriter::KeepName(int32_t identifier, std::string name)
{
    if (names_.size() >= kSequentialKeptNames)
        olderNames_ = std::exchange(names_, {});
    return names_[identifier] = std::move(name);
}

const std::string& SequentialSetWriter::ParentName(int32_t identifier)
{
    for (const auto* names : {&names_, &olderNames_}) {
        if (const auto kept = names->find(identifier); kept != names->end())
            return kept->second;
    }
    std::string name; // empty for an unknown parent, or one whose record is gone
    // The name is at the front of the record: the rest is read only when the
    // front cannot be.
    AnimalFront front;
    if (identifier != 0 && parent_->DataSet().ReadAnimalFront(identifier, front))
        name = std::move(front.name);
    else if (identifier != 0 && parent_->RecallData(identifier))
        name = parent_->GetName();
    // Empty results are kept too, so a parent without a record is looked for once while its entry
    // lasts.
    return KeepName(identifier, std::move(name));
}

void SequentialSetWriter::MakeAnimalRecords(const TDog& animal, const SequentialLineWrite& write)
{
    // Copied: the dam's look-up may drop the sire's kept name.
    const std::string sire = ParentName(animal.GetSire());
    const std::string& dam = ParentName(animal.GetDam());
    AnimalRecordLines(animal, sire, dam, choices_, line_, write);
}

void SequentialSetWriter::WriteAnimalRecords(const TDog& animal)
{
    MakeAnimalRecords(animal, [this](int number, std::string_view line) { outputs_[number]->WriteLine(line); });
    // Keeps the name for later animals that have this one as a parent; in database order only.
    if (keepWritten_)
        KeepName(animal.GetPermID(), animal.GetName());
}

void SequentialSetWriter::HoldAnimalRecords(const TDog& animal, int32_t place)
{
    // Begin comes first, so that the lines added next belong to this place.
    held_.Begin(place);
    MakeAnimalRecords(animal,
                      [this](int number, std::string_view line) { held_.Add(static_cast<uint8_t>(number), line); });
    KeepName(animal.GetPermID(), animal.GetName());
}

void SequentialSetWriter::DropHeld()
{
    held_.Clear();
}

void SequentialSetWriter::Close()
{
    // The held lines have to go out before the files are closed, and they follow everything
    // written directly.
    held_.WriteOut([this](uint8_t number, std::string_view line) { outputs_[number]->WriteLine(line); });
    for (const auto& output : outputs_)
        output->Close();
}

std::vector<std::string> SequentialSetWriter::MemberFiles() const
{
    std::vector<std::string> members;
    for (int number = TitleSetupFile; number < kSequentialFiles; ++number) {
        // The comment file exists with its two first lines even when comments are left out, but
        // then it is not listed as a member.
        if (number != CommentFile || choices_.comments)
            members.push_back(paths_[number]);
    }
    return members;
}
