#include "model/dog_merge.h"

#include "model/dog.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/text_basics.h"

#include <algorithm>
#include <string_view>

uint32_t UpdateVal(int32_t& stored, int32_t incoming, uint32_t bit)
{
    if (incoming == stored || incoming == 0)
        return 0;
    if (stored == 0) {
        stored = incoming;
        return 0;
    }
    return bit;
}

uint32_t UpdateChar(char& stored, char incoming, uint32_t bit)
{
    if (incoming == stored || incoming == ' ')
        return 0;
    if (stored == ' ') {
        stored = incoming;
        return 0;
    }
    return bit;
}

uint32_t UpdateStrg(std::string& stored, size_t maxLength, std::string_view incoming, uint32_t bit)
{
    return GuardModelCall("function UpdateStrg", [&]() -> uint32_t {
        if (incoming.empty() || UpperAscii(TrimText(stored)) == UpperAscii(TrimText(incoming)))
            return 0;
        if (stored.empty()) {
            stored = incoming.substr(0, maxLength);
            return 0;
        }
        return bit;
    });
}

uint32_t UpdateLDateStr(STDate& stored, STDate incoming, uint32_t bit)
{
    if (incoming == stored || incoming == kNoDate)
        return 0;
    if (stored == kNoDate) {
        stored = incoming;
        return 0;
    }
    return bit;
}

uint32_t UpdateSDateStr(PubDate& stored, PubDate incoming, uint32_t bit)
{
    if (incoming == stored || incoming == kPubDateNone)
        return 0;
    if (stored == kPubDateNone || stored == kPubDateHeld) {
        stored = incoming;
        return 0;
    }
    if (incoming == kPubDateHeld)
        return 0;
    // A year alone gives way to a month of that year.
    if (stored % 100 == 0 && incoming / 100 == stored / 100) {
        stored = incoming;
        return 0;
    }
    return bit;
}

uint32_t UpdateRec(TDog& stored, TDog& incoming)
{
    return GuardModelCall("function UpdateRec", [&] {
        uint32_t mask = 0;
        const auto text = [&](DogField field, int32_t which, uint32_t bit) {
            std::string value = stored.TextAt("function UpdateRec", field, which);
            mask |= UpdateStrg(value, Layout(field).places, incoming.TextAt("function UpdateRec", field, which), bit);
            stored.SetTextAt("function UpdateRec", field, which, value);
        };
        const auto texts = [&](DogField field, uint32_t bit) {
            const DogFieldLayout& layout = Layout(field);
            for (int32_t which = layout.first; which < layout.first + layout.count; ++which)
                text(field, which, bit);
        };
        const auto date = [&](DogField field, uint32_t bit) {
            STDate value = stored.DateAt(field);
            mask |= UpdateLDateStr(value, incoming.DateAt(field), bit);
            stored.SetDateAt(field, value);
        };
        const auto titleDate = [&](int32_t which, uint32_t bit) {
            PubDate value = stored.GetTitleDate(which);
            mask |= UpdateSDateStr(value, incoming.GetTitleDate(which), bit);
            stored.SetTitleDate(which, value);
        };
        // Each value of the incoming set not yet stored goes to the first
        // free stored place; the bit when one finds no place.
        const auto set = [&](DogField field, uint32_t bit) {
            const DogFieldLayout& layout = Layout(field);
            const int32_t end = layout.first + layout.count;
            // Views into the records: this runs for every merge over up to
            // 30 places each side, and a string per look would dominate it.
            const auto at = [&](const TDog& dog, int32_t which) {
                const uint8_t* element = dog.Element("function UpdateRec", field, which);
                return std::string_view(reinterpret_cast<const char*>(element + 1),
                                        std::min<size_t>(element[0], layout.places));
            };
            for (int32_t s = layout.first; s < end; ++s) {
                const std::string_view value = at(stored, s);
                for (int32_t i = layout.first; i < end && !value.empty(); ++i) {
                    if (at(incoming, i) == value)
                        incoming.SetTextAt("function UpdateRec", field, i, "");
                }
            }
            int32_t next = layout.first;
            for (int32_t s = layout.first; s < end; ++s) {
                if (!at(stored, s).empty())
                    continue;
                while (next < end && at(incoming, next).empty())
                    ++next;
                if (next == end)
                    break;
                stored.SetTextAt("function UpdateRec", field, s, at(incoming, next));
                incoming.SetTextAt("function UpdateRec", field, next, "");
            }
            for (int32_t i = layout.first; i < end; ++i) {
                if (!at(incoming, i).empty()) {
                    mask |= bit;
                    break;
                }
            }
        };

        text(DogField::Name, 0, kConflictName);
        const int32_t version = stored.DataSet().GetIndexVersion();
        if (String_To_KeyStr(stored.GetName(), version) == String_To_KeyStr(incoming.GetName(), version))
            mask = 0;

        text(DogField::AKC, 0, kConflictAKC);
        char sex = stored.GetSex();
        mask |= UpdateChar(sex, incoming.GetSex(), kConflictSex);
        stored.record_[FieldOffset(DogField::Sex)] = static_cast<uint8_t>(sex);
        date(DogField::BirthDate, kConflictBirthDate);
        date(DogField::DeathDate, kConflictDeathDate);
        int32_t sire = stored.GetSire();
        mask |= UpdateVal(sire, incoming.GetSire(), kConflictSire);
        stored.SetSire(sire);
        int32_t dam = stored.GetDam();
        mask |= UpdateVal(dam, incoming.GetDam(), kConflictDam);
        stored.SetDam(dam);
        titleDate(0, kConflictStudBook);
        for (int32_t title = 1; title <= kBreedTitles; ++title)
            titleDate(title, kConflictTitles);
        text(DogField::OtherBody, 0, kConflictOtherBody);
        text(DogField::OtherReg, 0, kConflictOtherReg);

        set(DogField::Country, kConflictCountries);

        text(DogField::ICountry, 0, kConflictICountry);
        text(DogField::RegNumber, 0, kConflictRegNumber);
        text(DogField::Description, 0, kConflictDescription);
        text(DogField::MicroChip, 0, kConflictMicroChip);
        text(DogField::DNAIdent, 0, kConflictDNAIdent);
        text(DogField::PhotoName, 0, kConflictPhotoName);
        text(DogField::CauseDeath, 0, kConflictCauseDeath);
        texts(DogField::Breeder, kConflictBreeder);
        texts(DogField::Owner, kConflictOwner);
        texts(DogField::Clearance, kConflictClearance);

        set(DogField::CommentLine, kConflictComments);
        set(DogField::Notation, kConflictNotations);

        if (incoming.GetReliability() < stored.GetReliability())
            stored.SetReliability(incoming.GetReliability());
        return mask;
    });
}
