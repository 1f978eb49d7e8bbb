/*
 * Carries shared data from the last stored animal to the next littermate. TakeFrom takes the
 * snapshot, FitsLitter tests whether an animal contradicts it, and PrefillLitter fills gaps in the
 * form and reports what it changed. PrefillLitter does not test the fit itself, so that is left to
 * its caller. Unknown values (no date, parent 0, empty text) neither contradict nor fill anything.
 */
#include "app/record_editor/litter_memory.h"

#include "model/dog.h"
#include "model/text_basics.h"

namespace {

constexpr std::size_t kLitterSuffixSlash = 8; // the ninth character, counted from 0

bool BlankText(std::string_view text)
{
    return TrimText(text).empty();
}

// Equal, or one of the two unknown.
template <typename Value>
bool Agrees(const Value& mine, const Value& remembered, const Value& unknown)
{
    return mine == unknown || remembered == unknown || mine == remembered;
}

bool RegistrationAgrees(std::string_view registration, std::string_view prefix)
{
    if (registration.empty() || prefix.empty())
        return true;
    if (registration.find('/') == std::string_view::npos || prefix.find('/') == std::string_view::npos)
        return true;
    // Reached only when both sides have a slash: "AB123456/02" agrees with "AB123456/", while
    // "AB123457/02" does not.
    return registration.starts_with(prefix);
}

// The remembered parent, for an animal without one.
int32_t ParentToLink(int32_t remembered, int32_t own)
{
    // 0 means nothing to link, either because the animal has its own parent or because none is
    // remembered.
    return own == 0 ? remembered : 0;
}

} // namespace

std::string LittermatePrefix(std::string_view registration, bool akcDataSet)
{
    // find() gives npos when there is no slash, so this test rejects such numbers too.
    // "AB123456/01" gives "AB123456/".
    if (!akcDataSet || registration.find('/') != kLitterSuffixSlash)
        return {};
    return std::string(registration.substr(0, kLitterSuffixSlash + 1));
}

void LitterMemory::Clear()
{
    *this = LitterMemory{};
}

void LitterMemory::TakeFrom(const TDog& stored)
{
    registrationPrefix = LittermatePrefix(stored.GetAKC(), !stored.DataSet().IsAKCChanged());
    reliability = stored.GetReliability();
    birthDate = stored.GetBirthDate();
    sire = stored.GetSire();
    dam = stored.GetDam();
    originCountry = stored.GetICountry();
    // GetBreeder counts lines from 1, the array from 0.
    for (std::size_t line = 0; line < breeder.size(); ++line) {
        breeder[line] = stored.GetBreeder(static_cast<int32_t>(line) + 1);
    }
}

bool FitsLitter(const LitterMemory& memory, const AnimalFormData& form, int32_t sire, int32_t dam)
{
    const std::string registration(TrimText(form.registration));
    const std::string country(TrimText(form.originCountry));
    return Agrees(DateOfText(form.born), memory.birthDate, kNoDate) &&
           RegistrationAgrees(registration, memory.registrationPrefix) && Agrees(sire, memory.sire, 0) &&
           Agrees(dam, memory.dam, 0) && Agrees(country, memory.originCountry, std::string());
}

LitterPrefill PrefillLitter(const LitterMemory& memory, AnimalFormData& form, int32_t sire, int32_t dam, int32_t self)
{
    LitterPrefill filled;
    const auto fill = [](std::string& field, const std::string& remembered) {
        if (!BlankText(field) || remembered.empty())
            return false;
        field = remembered;
        return true;
    };
    filled.registration = fill(form.registration, memory.registrationPrefix);
    // A cleared memory holds 255, the highest uint8_t value, so it lowers nothing.
    if (memory.reliability < form.reliability) {
        form.reliability = memory.reliability;
        filled.reliability = true;
    }
    if (BlankText(form.born) && memory.birthDate != kNoDate) {
        form.born = DateText(memory.birthDate);
        filled.born = true;
    }
    filled.originCountry = fill(form.originCountry, memory.originCountry);
    for (std::size_t line = 0; line < form.breeder.size(); ++line) {
        filled.breeder[line] = fill(form.breeder[line], memory.breeder[line]);
    }
    // A parent of the litter is none of its pups: it would become its own
    // parent, or its mate's offspring.
    if (self != 0 && (self == memory.sire || self == memory.dam))
        return filled;
    // Not reached for a parent of the litter, whose other fields are filled all the same. The test
    // above needs self != 0, since a new animal's 0 would equal the 0 of an unknown parent.
    filled.sire = ParentToLink(memory.sire, sire);
    filled.dam = ParentToLink(memory.dam, dam);
    return filled;
}
