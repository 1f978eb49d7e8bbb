// The Alfirin export's choices (the "Alfirin" section of the program
// settings) and its record of one exported animal, built from the animal
// object. The export holds one record per animal in memory for its run.
#pragma once

#include "model/calendar_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TDog;

// The values are the item indexes the settings store.
enum class AlfirinSort : int32_t { Alphabetical = 0, DatabaseOrder = 1 };
enum class AlfirinHost : int32_t { Windows = 0, Unix = 1 };
enum class AlfirinDateFormat : int32_t { Short = 0, Long = 1 };
enum class AlfirinRegNoFormat : int32_t { NumberOnly = 0, BodyBeforeNumber = 1, NumberBeforeBody = 2 };

constexpr int32_t kAlfirinExtraFields = 4;

struct AlfirinSettings {
    AlfirinSort sortType = AlfirinSort::Alphabetical;
    AlfirinHost exportType = AlfirinHost::Windows;
    AlfirinDateFormat dateFormat = AlfirinDateFormat::Short;
    AlfirinRegNoFormat regNoFormat = AlfirinRegNoFormat::NumberOnly;
    bool useAKC = false;
    bool useOriginal = false;
    bool useDual = false; // counts only in a dual-registered data set
    bool noApostrophe = false;
    int32_t wordSize = 1;
    // Per extra field: 0 none, 1 to 6 the clearance under that heading.
    std::array<int32_t, kAlfirinExtraFields> customData{};
};

// CR LF for Windows, LF for Unix.
std::string_view AlfirinLineEnd(const AlfirinSettings& settings);
// ShortDateMask or LongDateMask.
const std::string& AlfirinDateMask(const AlfirinSettings& settings);

// One exported animal. Its texts are as the main data file writes them.
struct AlfirinData {
    int32_t identifier = 0;
    std::string name; // without titles
    STDate birthDate = kNoDate;
    std::string birthText; // empty when unknown
    int32_t sire = 0;      // 0 unknown
    int32_t dam = 0;
    std::string photo;
    std::string titlesBefore;
    std::string registration;
    std::string description;
    char sex = ' ';
    std::string titlesAfter;
    std::array<std::string, kAlfirinExtraFields> extra;
};

// The record of the animal `dog` holds (its titles' rules are run).
AlfirinData BuildAlfirinAnimalText(TDog& dog, const AlfirinSettings& settings);

// The registration field: the numbers chosen by the settings, each in the
// chosen format, joined by " - ".
std::string AlfirinRegistration(const TDog& dog, const AlfirinSettings& settings);

// A value as a field of a line: "|" would end the field and a line break the
// line early, so "|" is written as "/" and CR and LF as blanks. The length
// stays.
std::string AlfirinFieldText(std::string text);
