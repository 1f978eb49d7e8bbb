// What the record editor remembers of the animal it stored last, so that a
// littermate entered next can take the data a litter shares: the birth date,
// the parents, the registration number up to its litter suffix, the
// reliability code, the country of origin and the breeder lines.
#pragma once

#include "app/record_editor/animal_form_data.h"
#include "model/calendar_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TDog;

// The part of a registration number that littermates share: in a data set
// whose kennel club is "AKC", a number whose first "/" is its ninth character
// gives its first nine characters (eight, then the slash); any other number,
// and any number of another kennel club, gives nothing.
std::string LittermatePrefix(std::string_view registration, bool akcDataSet);

struct LitterMemory {
    STDate birthDate = kNoDate;
    int32_t sire = 0;
    int32_t dam = 0;
    std::string registrationPrefix;
    uint8_t reliability = 255;
    std::string originCountry;
    std::array<std::string, kPersonLines> breeder;

    // Nothing remembered: the next load fills nothing.
    void Clear();
    // From the animal as it was stored.
    void TakeFrom(const TDog& stored);
};

// An animal on file fits the remembered litter unless it contradicts it: a
// known birth date, the registration prefix (numbers without "/" contradict
// nothing), a known sire or dam, the country of origin. `sire` and `dam` are
// the animal's own parents, 0 for none.
bool FitsLitter(const LitterMemory& memory, const AnimalFormData& form, int32_t sire, int32_t dam);

// What the prefill filled, to be drawn in red, and the remembered parents to
// link (0: none).
struct LitterPrefill {
    bool registration = false;
    bool reliability = false;
    bool born = false;
    bool originCountry = false;
    std::array<bool, kPersonLines> breeder{};
    int32_t sire = 0;
    int32_t dam = 0;
};

// Fills what the form leaves empty from the memory, and lowers the
// reliability to the remembered one. A remembered parent is linked only to
// an animal without that parent, and never to the litter's sire or dam
// itself (`self` is the animal's identifier, 0 for a new animal).
LitterPrefill PrefillLitter(const LitterMemory& memory, AnimalFormData& form, int32_t sire, int32_t dam, int32_t self);
