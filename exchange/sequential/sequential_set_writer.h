// The eight files of one sequential set being written: created (emptied)
// with the .da0 content and the two first lines of the others, then fed
// the record lines of one animal after another.
#pragma once

#include "exchange/sequential/sequential_records.h"
#include "model/held_lines.h"
#include "model/line_output_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Breed_File;

class SequentialSetWriter {
public:
    // `base` is the path without extension; a file of the set that exists
    // under another letter case is the one written. In database order most
    // parents come a little before their offspring: the names of the animals
    // written are then kept for the offspring to come.
    SequentialSetWriter(Breed_File& file, const std::string& base, const SequentialRecordChoices& choices,
                        bool databaseOrder);

    // The animal's lines; its parents are looked up by identifier.
    void WriteAnimalRecords(const TDog& animal);
    // The same, held in memory until Close writes them in the order of
    // `place`, as a walk in database order finds animals for a set written
    // in name order (WalkAnimalsPlaced). The names are kept as in database
    // order.
    void HoldAnimalRecords(const TDog& animal, int32_t place);
    // Forgets the lines held.
    void DropHeld();
    // Writes the lines held and what is buffered, and closes every file.
    void Close();

    // The files in the order an archive holds them: .da0 to .da5, .da6 only
    // with comments, .da7.
    std::vector<std::string> MemberFiles() const;

private:
    const std::string& ParentName(int32_t identifier);
    // Keeps the name of `identifier`; a full store of names becomes the
    // older one, and the names older still are dropped.
    const std::string& KeepName(int32_t identifier, std::string name);
    // The lines of `animal` handed to `write`.
    void MakeAnimalRecords(const TDog& animal, const SequentialLineWrite& write);

    SequentialRecordChoices choices_;
    std::vector<std::string> paths_;
    std::vector<std::unique_ptr<LineOutputFile>> outputs_;
    std::string line_;
    std::unique_ptr<TDog> parent_;
    bool keepWritten_;
    // The names of the parents looked up, and in database order of the
    // animals written.
    std::unordered_map<int32_t, std::string> names_;
    std::unordered_map<int32_t, std::string> olderNames_;
    // Tagged with their file's number.
    HeldLines held_;
};
