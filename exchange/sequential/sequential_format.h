// The sequential file set: the interchange format between installations,
// written by the sequential export and read by the sequential import. One
// base name with eight files, Windows-1252 text, lines ended by CR LF,
// fields separated by commas; text fields quoted by QuoteField, dates as
// "yyyymmdd" (empty when unknown), title dates as signed publication-date
// numbers.
//
//   .da0  the title set-up: no heading and no version line
//           "Titles Are Customized" | "Titles Are AKC Standard"
//           63 lines  abbreviation,name,place word   (unquoted)
//           6 lines   medical headings 1 to 6
//           "Title Rule Count " n,    then n rule texts
//           "Phantom Title Count " m, then m lines abbreviation,name,place word
//           "Path to Photos " + the photo folder
//   .da1 to .da7: the breed's full name + the file's heading, the version
//         line, then one line per record (sequential_records.h):
//   .da1  27 fields, every animal
//   .da2   2 fields, one per alias
//   .da3  26 fields, when a championship country is filled
//   .da4  14 fields, supplemental data
//   .da5  56 fields, clearances and the title dates 15 to 63
//   .da6   5 fields, comment lines (only when comments are included)
//   .da7   2 fields, one per filled notation
//   .upd  beside a loose set, one line: the date it was written
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum SequentialFile : int {
    TitleSetupFile = 0,    // .da0
    AnimalFile = 1,        // .da1
    AliasFile = 2,         // .da2
    ForeignTitleFile = 3,  // .da3
    SupplementalFile1 = 4, // .da4
    SupplementalFile2 = 5, // .da5
    CommentFile = 6,       // .da6
    NotationFile = 7,      // .da7
};
inline constexpr int kSequentialFiles = 8;

// Without the full stop: "da0" to "da7", as the set is written.
inline constexpr std::array<const char*, kSequentialFiles> kSequentialExtensions = {"da0", "da1", "da2", "da3",
                                                                                    "da4", "da5", "da6", "da7"};
inline constexpr char kUpdateFlagExtension[] = "upd";

// After the breed's full name on line 1 of .da1 to .da7; entry 0 unused.
inline constexpr std::array<const char*, kSequentialFiles> kSequentialHeadings = {"",
                                                                                  " sequential Data Base file",
                                                                                  " sequential Alias Name file",
                                                                                  " sequential Foreign Title file",
                                                                                  " sequential Supplemental file #1",
                                                                                  " sequential Supplemental file #2",
                                                                                  " sequential Comment file",
                                                                                  " sequential Notation file"};

// Fields of a record line; entry 0 unused.
inline constexpr std::array<int, kSequentialFiles> kSequentialFieldCounts = {0, 27, 2, 26, 14, 56, 5, 2};

// The title dates of .da1 and the two runs of .da5.
inline constexpr int32_t kAnimalFileLastTitle = 14;     // .da1: titles 0 to 14, 0 the stud-book date
inline constexpr int32_t kSupplementalFirstRunEnd = 28; // .da5: 15 to 28 after clearances 1 to 3,
inline constexpr int32_t kLastSequentialTitle = 63;     //       29 to 63 after clearances 4 to 6
inline constexpr int32_t kSupplementalFirstClearances = 3;

// The version line: the product name, kVersionMarker, then the data set's
// file format version, "." and its index version ("Stirpex Data Version
// 4.1"). A reader takes the number after kVersionMarker.
inline constexpr char kSequentialProductName[] = "Stirpex";
inline constexpr char kVersionMarker[] = "Version ";
std::string SequentialVersionLine(int32_t formatVersion, int32_t indexVersion);

// The lines of .da0 that are not data.
inline constexpr char kTitlesCustomized[] = "Titles Are Customized";
inline constexpr char kTitlesAKCStandard[] = "Titles Are AKC Standard";
inline constexpr char kTitleRuleCount[] = "Title Rule Count ";
inline constexpr char kPhantomTitleCount[] = "Phantom Title Count ";
inline constexpr char kPathToPhotos[] = "Path to Photos ";

// Dates of .da1 and .da4, as TDog's date getters take a picture mask.
inline constexpr std::string_view kSequentialDateMask = "YYYYMMDD";
