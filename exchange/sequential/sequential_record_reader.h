// One record line of .da1 to .da7 read into the incoming records of the
// import merge: the animal, its sire and its dam (.da1 only), or for .da2
// the animal's name and the alias. Title dates and clearances go through
// the maps that line up the set's titles and headings with the data set's.
#pragma once

#include "exchange/import/incoming_records.h"
#include "model/text_case.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// A map entry that leads nowhere: the date or clearance is not read.
inline constexpr int32_t kUnmapped = -1;

struct SequentialMaps {
    // By file title number 0 to 63: the data set's title.
    std::array<int32_t, 64> titles{};
    // By file heading number 1 to 6 (entry 0 unused): the data set's heading.
    std::array<int32_t, 7> headings{};

    // Every title and heading to the one of its own number.
    static SequentialMaps Identity();
};

struct SequentialIncoming : IncomingRecords {
    explicit SequentialIncoming(Breed_File& file) : IncomingRecords(file) {}

    std::string alias; // .da2: the alias of `animal`'s name
    // File titles whose date the line gave, and of them those the title map
    // sends nowhere; file headings whose clearance the heading map sends
    // nowhere.
    std::bitset<64> datedTitles;
    std::bitset<64> droppedTitles;
    std::bitset<7> droppedHeadings;
    // Only a .da1 line names parents, and a merge leaves an unnamed incoming
    // parent as it is: once cleared after the last .da1 line the parents
    // stay clear, and clearing them for every other line is spared.
    bool parentsNamed = true;
};

// Clears the records (see parentsNamed), then reads the line of file
// `number` (1 to 7) into them. Missing fields read as empty; fields beyond
// the record's are left. Name fields take `nameCase`. Text too long for its
// field is cut and counted.
void ReadSequentialRecord(int number, std::string line, const SequentialMaps& maps, TextCase nameCase,
                          SequentialIncoming& incoming);
