/*
 * Merges one animal's record into another's, working on the record bytes in place. The small
 * functions share one pattern: each gets a stored value by reference, fills it when it stands for
 * nothing, and answers 0 or the caller's bit. UpdateRec wraps them in lambdas that read both
 * records, write back what changed and gather the bits in one mask. Pointers and views into the
 * records see each write at once, so the order of copying and clearing matters. The name goes
 * first, while its conflict can still be withdrawn without touching another field's bit.
 */
#include "model/dog_merge.h"

#include "model/dog.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/text_basics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

// Stored 0 and incoming 12 stores 12 and gives 0; stored 12 and incoming 15 keeps 12 and gives the
// bit.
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
        // This comparison comes before the test for an empty stored text, so an incoming text of
        // blanks alone equals an empty one and is not taken.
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
    // Tested before the incoming held mark, so a stored 0 does take an incoming 1: knowing that a
    // title is held is more than knowing nothing.
    if (stored == kPubDateNone || stored == kPubDateHeld) {
        stored = incoming;
        return 0;
    }
    // The stored value is a real date by now, and a title held without a date does not contradict
    // it.
    if (incoming == kPubDateHeld)
        return 0;
    // A year alone gives way to a month of that year.
    if (stored % 100 == 0 && incoming / 100 == stored / 100) {
        // Stored 9800 and incoming 9804 agree on 98 and the stored month is 0, so 9804 is taken.
        // The other way round, the stored month is 4 and the result is the bit.
        stored = incoming;
        return 0;
    }
    return bit;
}

namespace {

// A text's places are counted by its length byte.
constexpr size_t kLongestTextElement = 256;
// The merge copies a whole text element into a buffer of this size. The longest, string[255],
// fills it exactly with its length byte; a longer field must fail here rather than overrun the
// buffer.
static_assert(std::ranges::all_of(kDogFields, [](const DogFieldLayout& layout) {
    return layout.kind != DogFieldKind::Text || ElementBytes(layout) <= kLongestTextElement;
}));

} // namespace

// Fields are written as they are reached, so an exception midway leaves the earlier ones merged,
// and `changed` is not assigned unless the guarded body has returned.
uint32_t UpdateRec(TDog& stored, TDog& incoming, bool* changed)
{
    static constexpr std::string_view kRoutine = "function UpdateRec";
    // Each place of the stored record is written at most once below, and
    // only with a value that differs from the stored one, or where the bytes
    // written are compared: so `changed` tells whether any byte changed.
    bool wrote = false;
    const uint32_t conflicts = GuardModelCall(kRoutine, [&] {
        uint32_t mask = 0;
        const auto text = [&](DogField field, int32_t which, uint32_t bit) {
            // Most merges bring nothing or the stored bytes: such a text is
            // left as it is, unless a length byte is out of its range.
            const uint8_t* const to = stored.Element(kRoutine, field, which);
            const uint8_t* const from = incoming.Element(kRoutine, field, which);
            const size_t places = Layout(field).places;
            // Compares the length byte and only the characters it counts, 4 bytes for a stored
            // "REX"; what lies behind the text does not matter. Differing lengths already differ
            // in the first byte.
            if (to[0] <= places && from[0] <= places && (from[0] == 0 || std::memcmp(to, from, 1 + size_t{to[0]}) == 0))
                return;
            // An empty stored text takes the incoming one unless that is blank.
            if (to[0] == 0 && from[0] <= places) {
                const std::string_view value(reinterpret_cast<const char*>(from + 1), from[0]);
                if (!TrimText(value).empty()) {
                    stored.SetTextAt(kRoutine, field, which, value);
                    wrote = true;
                }
                return;
            }
            // The text is written back below even when it conflicts or agrees, which can still
            // alter bytes such as an out-of-range length. Only a copy of the old element shows
            // whether that happened.
            std::array<uint8_t, kLongestTextElement> before;
            const size_t bytes = ElementBytes(Layout(field));
            std::memcpy(before.data(), to, bytes);
            std::string value = stored.TextAt(kRoutine, field, which);
            mask |= UpdateStrg(value, places, incoming.TextAt(kRoutine, field, which), bit);
            stored.SetTextAt(kRoutine, field, which, value);
            wrote = wrote || std::memcmp(before.data(), to, bytes) != 0;
        };
        const auto texts = [&](DogField field, uint32_t bit) {
            const DogFieldLayout& layout = Layout(field);
            // Elements are compared place by place and share one bit. Stored owners "A" and none
            // against incoming "B" and "C" end as "A" and "C", with the bit raised for the first
            // place.
            for (int32_t which = layout.first; which < layout.first + layout.count; ++which)
                text(field, which, bit);
        };
        const auto date = [&](DogField field, uint32_t bit) {
            const STDate before = stored.DateAt(field);
            STDate value = before;
            mask |= UpdateLDateStr(value, incoming.DateAt(field), bit);
            if (value != before) {
                stored.SetDateAt(field, value);
                wrote = true;
            }
        };
        // A merge looks at every title of both sides, and most of them hold
        // no date on the incoming side.
        const auto titleDate = [&](int32_t which, uint32_t bit) {
            const PubDate before = stored.GetTitleDate(which);
            const PubDate offered = incoming.GetTitleDate(which);
            if (offered == before || offered == kPubDateNone)
                return;
            PubDate value = before;
            mask |= UpdateSDateStr(value, offered, bit);
            if (value != before) {
                stored.SetTitleDate(which, value);
                wrote = true;
            }
        };
        // Each value of the incoming set not yet stored goes to the first
        // free stored place; the bit when one finds no place.
        const auto set = [&](DogField field, uint32_t bit) {
            const DogFieldLayout& layout = Layout(field);
            const int32_t end = layout.first + layout.count;
            // Views into the records: this runs for every merge over up to
            // 30 places each side, and a string per look would dominate it.
            const uint8_t* const storedFirst = stored.Element(kRoutine, field, layout.first);
            const uint8_t* const incomingFirst = incoming.Element(kRoutine, field, layout.first);
            const auto at = [&](const uint8_t* first, int32_t which) {
                // Places may count from 1, so the first index is taken off: country 3 lies (3 - 1)
                // * 7 = 14 bytes after country 1.
                const uint8_t* element = first + static_cast<size_t>(which - layout.first) * ElementBytes(layout);
                // The cap keeps a length byte beyond the field's places from letting the view run
                // into the next element.
                return std::string_view(reinterpret_cast<const char*>(element + 1),
                                        std::min<size_t>(element[0], layout.places));
            };
            // Incoming places that hold the stored bytes place for place are
            // all found stored, and nothing else changes.
            if (std::memcmp(storedFirst, incomingFirst, static_cast<size_t>(layout.count) * ElementBytes(layout)) ==
                0) {
                for (int32_t i = layout.first; i < end; ++i) {
                    if (!at(incomingFirst, i).empty())
                        incoming.SetTextAt(kRoutine, field, i, "");
                }
                return;
            }
            // First pass: clears every incoming place whose value is already stored, repeats
            // included. Values match exactly here, letter case included, unlike in UpdateStrg.
            for (int32_t s = layout.first; s < end; ++s) {
                const std::string_view value = at(storedFirst, s);
                for (int32_t i = layout.first; i < end && !value.empty(); ++i) {
                    if (at(incomingFirst, i) == value)
                        incoming.SetTextAt(kRoutine, field, i, "");
                }
            }
            // Second pass: `next` only moves forward, since each place behind it is empty or has
            // been moved. With "USA" stored and "CAN", "USA" incoming, the first pass clears "USA"
            // and this one puts "CAN" in stored place 2.
            int32_t next = layout.first;
            for (int32_t s = layout.first; s < end; ++s) {
                if (!at(storedFirst, s).empty())
                    continue;
                while (next < end && at(incomingFirst, next).empty())
                    ++next;
                if (next == end)
                    break;
                // The view reads straight from the incoming place, so the copy must come before
                // that place is cleared.
                stored.SetTextAt(kRoutine, field, s, at(incomingFirst, next));
                wrote = true;
                incoming.SetTextAt(kRoutine, field, next, "");
            }
            // Whatever is left found no free place. It stays in `incoming`, where the caller can
            // still read it.
            for (int32_t i = layout.first; i < end; ++i) {
                if (!at(incomingFirst, i).empty()) {
                    mask |= bit;
                    break;
                }
            }
        };

        text(DogField::Name, 0, kConflictName);
        const int32_t version = stored.DataSet().GetIndexVersion();
        // Only the name has been merged so far, so zeroing the mask drops just its bit. Moved
        // further down, this would wipe out other conflicts. The stored spelling is kept.
        if (mask != 0 && String_To_KeyStr(stored.GetName(), version) == String_To_KeyStr(incoming.GetName(), version))
            mask = 0;

        text(DogField::AKC, 0, kConflictAKC);
        char sex = stored.GetSex();
        mask |= UpdateChar(sex, incoming.GetSex(), kConflictSex);
        if (sex != stored.GetSex()) {
            stored.record_[FieldOffset(DogField::Sex)] = static_cast<uint8_t>(sex);
            wrote = true;
        }
        date(DogField::BirthDate, kConflictBirthDate);
        date(DogField::DeathDate, kConflictDeathDate);
        int32_t sire = stored.GetSire();
        // Works on a copy, so the setter runs only when an unknown sire is filled in; a conflict
        // leaves the record alone.
        mask |= UpdateVal(sire, incoming.GetSire(), kConflictSire);
        if (sire != stored.GetSire()) {
            stored.SetSire(sire);
            wrote = true;
        }
        int32_t dam = stored.GetDam();
        mask |= UpdateVal(dam, incoming.GetDam(), kConflictDam);
        if (dam != stored.GetDam()) {
            stored.SetDam(dam);
            wrote = true;
        }
        // Title dates that equal the stored ones change nothing.
        const DogFieldLayout& titles = Layout(DogField::TitleDate);
        // Ties the loop below to the table: place 0 and titles 1 to kBreedTitles must together
        // cover every title date.
        static_assert(Layout(DogField::TitleDate).first == 0 && Layout(DogField::TitleDate).count == kBreedTitles + 1);
        if (std::memcmp(stored.Element(kRoutine, DogField::TitleDate, 0),
                        incoming.Element(kRoutine, DogField::TitleDate, 0),
                        static_cast<size_t>(titles.count) * ElementBytes(titles)) != 0) {
            // Place 0 is the stud book date and has a bit of its own; the other titles share one.
            titleDate(0, kConflictStudBook);
            for (int32_t title = 1; title <= kBreedTitles; ++title)
                titleDate(title, kConflictTitles);
        }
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

        // The lower code wins and no conflict is raised. As 255 means not set, a stored 255 gives
        // way to an incoming 3, while an incoming 255 never replaces anything.
        if (incoming.GetReliability() < stored.GetReliability()) {
            stored.SetReliability(incoming.GetReliability());
            wrote = true;
        }
        return mask;
    });
    if (changed)
        *changed = wrote;
    return conflicts;
}
