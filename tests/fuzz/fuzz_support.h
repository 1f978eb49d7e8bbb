// Helpers shared by the fuzz targets: a private folder for each input, a
// reader that takes an input apart, and the engine and breed data model set
// up to run an input alone (no pauses, no randomness, messages counted, the
// end of the program recorded instead of done, no file written outside the
// input's folder).
#pragma once

#include "engine/fileblock.h"
#include "model/breed_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A folder of its own under the temporary folder (mode 0700), removed with
// everything in it at the end.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const;
    void Write(std::string_view name, std::span<const uint8_t> bytes) const;
    void Write(std::string_view name, std::string_view bytes) const;
    // Empty when the file is missing.
    std::string Read(std::string_view name) const;
    // True when `path` names something inside the folder.
    bool Holds(std::string_view path) const;

private:
    std::string path_;
};

// Takes an input apart from its front. What is asked past its end comes as
// zeros or as nothing.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Left() const { return size_ - at_; }
    uint8_t Byte();
    // Four bytes, little-endian.
    uint32_t Number();
    // At most `count` bytes: what is left.
    std::span<const uint8_t> Bytes(size_t count);
    std::span<const uint8_t> Rest() { return Bytes(Left()); }
    // A part led by its length (Number()), cut to what is left; none when
    // the input ends before the length.
    std::optional<std::span<const uint8_t>> Part();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Appends a part as FuzzInput::Part reads it (for the seed makers).
void AppendPart(std::string& input, std::string_view bytes);

// The engine and the breed data model for one input in `folder`, which is
// also the program folder. On destruction the engine is unloaded, so the
// next input starts from nothing. A write of the engine outside the folder
// ends the process at once: it is a fault the fuzzer must report.
class QuietModel {
public:
    explicit QuietModel(const FuzzFolder& folder);
    ~QuietModel();
    QuietModel(const QuietModel&) = delete;
    QuietModel& operator=(const QuietModel&) = delete;

    int Messages() const { return messages_; }
    // The model closed a data set after an error it cannot survive and asked
    // for the end of the program.
    bool ProgramEnded() const { return programEnded_; }

private:
    int messages_ = 0;
    bool programEnded_ = false;
};

// A breed settings file with titles, a phantom title and a rule, so that
// animals show titles; with its rules, opening the data set writes nothing.
inline constexpr std::string_view kFuzzBreedSettings =
    "[Breed]\r\nBreed Title=Fuzz Hound\r\n"
    "[Country]\r\nCountry Name=USA\r\nKennel Club=AKC\r\n"
    "[Titles]\r\nTitle 1=Champion\r\nAbbreviation 1=CH\r\nPlace 1=Before\r\n"
    "Title 2=Grand Champion\r\nAbbreviation 2=GCH\r\nPlace 2=Before\r\n"
    "Title 3=Companion Dog\r\nAbbreviation 3=CD\r\nPlace 3=After\r\n"
    "Title 4=Health Tested\r\nAbbreviation 4=HT\r\nPlace 4=Under\r\n"
    "Foreign=1\r\nForeign Max Count=2\r\n"
    "[Phantom Titles]\r\nCount=1\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
    "[Title Rules]\r\nCount=1\r\nRule 1=CH,CD -->> DC\r\n";

// The fixed fileblock under the index files of the btree_pages target: a
// data file without records and two indexes, the first of 8-byte keys with
// duplicates, the second of 12-byte keys without.
constexpr int32_t kBtreeFuzzRecordLength = 22;
constexpr int kBtreeFuzzIndexes = 2;
inline constexpr IsamIndDescr kBtreeFuzzDescription = [] {
    IsamIndDescr description{};
    description[0] = {8, 1};
    description[1] = {12, 0};
    return description;
}();

// A data set in a folder of its own, filled once per process by `fill`,
// which gives the animal the target works on. Each input opens it afresh
// and closes it after, so that no engine state outlives one input.
class FuzzDataSet {
public:
    explicit FuzzDataSet(const std::function<int32_t(Breed_File&)>& fill);
    std::unique_ptr<Breed_File> Open() const;
    int32_t Animal() const { return animal_; }

private:
    FuzzFolder folder_;
    QuietModel model_;
    std::string name_;
    int32_t animal_ = 0;
};
