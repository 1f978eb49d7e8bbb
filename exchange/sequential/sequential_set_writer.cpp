#include "exchange/sequential/sequential_set_writer.h"

#include "engine/file_names.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Names kept before they become the older ones: with those, enough for the
// popular sires and the dams of recent litters.
constexpr size_t kSequentialKeptNames = 65536;
// The room of a block of held lines; a longer line takes a block of its own.
constexpr size_t kHeldBlock = size_t{1} << 20;
constexpr size_t kHeldLineHeader = 1 + sizeof(uint32_t);

} // namespace

SequentialSetWriter::SequentialSetWriter(Breed_File& file, const std::string& base,
                                         const SequentialRecordChoices& choices, bool databaseOrder)
    : choices_(choices), parent_(std::make_unique<TDog>(file)), keepWritten_(databaseOrder)
{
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
    if (keepWritten_)
        KeepName(animal.GetPermID(), animal.GetName());
}

void SequentialSetWriter::HoldAnimalRecords(const TDog& animal, int32_t place)
{
    HeldPlace held;
    MakeAnimalRecords(animal, [&](int number, std::string_view line) {
        const size_t bytes = kHeldLineHeader + line.size();
        if (held_.empty() || held_.back().capacity() - held_.back().size() < bytes) {
            held_.emplace_back().reserve(std::max(kHeldBlock, bytes));
            if (held.lines == 0)
                held = {static_cast<uint32_t>(held_.size() - 1), 0, 0};
        } else if (held.lines == 0) {
            held = {static_cast<uint32_t>(held_.size() - 1), static_cast<uint32_t>(held_.back().size()), 0};
        }
        const auto length = static_cast<uint32_t>(line.size());
        char header[kHeldLineHeader];
        header[0] = static_cast<char>(number);
        std::memcpy(header + 1, &length, sizeof length);
        held_.back().append(header, sizeof header).append(line);
        ++held.lines;
    });
    if (static_cast<size_t>(place) >= heldPlaces_.size())
        heldPlaces_.resize(static_cast<size_t>(place) + 1);
    heldPlaces_[static_cast<size_t>(place)] = held;
    KeepName(animal.GetPermID(), animal.GetName());
}

void SequentialSetWriter::DropHeld()
{
    held_ = {};
    heldPlaces_ = {};
}

void SequentialSetWriter::Close()
{
    for (const HeldPlace& place : heldPlaces_) {
        size_t block = place.block;
        size_t at = place.offset;
        for (uint32_t line = 0; line < place.lines; ++line) {
            // An animal's lines go on in the next block where one was full.
            if (at == held_[block].size()) {
                ++block;
                at = 0;
            }
            const std::string& bytes = held_[block];
            uint32_t length = 0;
            std::memcpy(&length, bytes.data() + at + 1, sizeof length);
            outputs_[static_cast<uint8_t>(bytes[at])]->WriteLine(
                std::string_view(bytes).substr(at + kHeldLineHeader, length));
            at += kHeldLineHeader + length;
        }
    }
    DropHeld();
    for (const auto& output : outputs_)
        output->Close();
}

std::vector<std::string> SequentialSetWriter::MemberFiles() const
{
    std::vector<std::string> members;
    for (int number = TitleSetupFile; number < kSequentialFiles; ++number) {
        if (number != CommentFile || choices_.comments)
            members.push_back(paths_[number]);
    }
    return members;
}
