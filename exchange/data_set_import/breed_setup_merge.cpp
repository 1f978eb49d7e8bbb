/*
 * Merges one breed set-up into another so that the target's own entries win and the source only
 * fills gaps. Numbered entries, titles and headings, go through the shared MapEntries, which also
 * records the target number of each source entry. The foreign title link and the phantom titles
 * are taken over afterwards, because they depend on the titles as mapped and placed. The merge
 * runs on a scratch copy; MergeBreedSetup adds saving to the settings file and the way back when
 * that fails.
 */
#include "exchange/data_set_import/breed_setup_merge.h"

#include "model/breed_file.h"
#include "model/setup_file.h"
#include "model/text_basics.h"

#include <string>

namespace {

// One numbered kind of set-up entry (titles or headings), keyed by a text
// that must match exactly; an entry with an empty key is a free slot.
struct NumberedKind {
    // Entries are numbered from 1 to this count, so a map needs one element more, with element 0
    // unused.
    int count;
    std::function<std::string(const BreedSettings&, int)> key;
    std::function<void(BreedSettings& target, int slot, const BreedSettings& source, int entry)> place;
};

// Pass 1 maps each source entry whose key the target has; pass 2 places the
// remaining ones in the target's free slots, in order. True when every
// source entry with a key found a place.
template <size_t N>
bool MapEntries(BreedSettings& target, const BreedSettings& source, const NumberedKind& kind, std::array<int, N>& map)
{
    // 0 means that the source entry has no place in the target; it stays for entries without a key
    // and for those that do not fit.
    map.fill(0);
    // Example with three slots: the target has A, free, C and the source C, B, A. This pass sets
    // map[1] = 3 and map[3] = 1; the next one puts B into slot 2 and sets map[2] = 2.
    for (int slot = 1; slot <= kind.count; ++slot) {
        const std::string key = kind.key(target, slot);
        if (key.empty())
            continue;
        for (int entry = 1; entry <= kind.count; ++entry) {
            if (kind.key(source, entry) == key) {
                map[entry] = slot;
                // Only the first source entry with this key is matched; a further one with the
                // same key is left for pass 2.
                break;
            }
        }
    }
    int next = 1; // the source entries before it are mapped or have no key
    for (int slot = 1; slot <= kind.count; ++slot) {
        if (!kind.key(target, slot).empty())
            continue;
        // Never moves back: an entry just placed has a map value other than 0 and is stepped over
        // for the next free slot.
        while (next <= kind.count && (map[next] != 0 || kind.key(source, next).empty()))
            ++next;
        if (next > kind.count)
            break;
        kind.place(target, slot, source, next);
        map[next] = slot;
    }
    // Reached with free slots used up or nothing left to place; a keyed entry still at 0 is one
    // that did not fit.
    for (int entry = 1; entry <= kind.count; ++entry) {
        if (map[entry] == 0 && !kind.key(source, entry).empty())
            return false;
    }
    return true;
}

// The abbreviation alone decides whether titles match and whether a slot is free; the name and
// place of a matched title stay the target's.
const NumberedKind kTitles{kBreedTitles,
                           [](const BreedSettings& settings, int title) { return settings.GetTitleAbbr(title); },
                           [](BreedSettings& target, int slot, const BreedSettings& source, int title) {
                               target.SetUserTitleName(slot, source.GetTitleName(title));
                               target.SetUserTitleAbbr(slot, source.GetTitleAbbr(title));
                               target.SetUserTitlePlace(slot, source.GetTitlePlace(title));
                           }};

const NumberedKind kHeadings{kMedicalHeadings,
                             [](const BreedSettings& settings, int heading) { return settings.GetMedHeading(heading); },
                             [](BreedSettings& target, int slot, const BreedSettings& source, int heading) {
                                 target.SetMedHeading(slot, source.GetMedHeading(heading));
                             }};

// A value the target already has is kept. Dual registration can only be switched on by the source,
// never off.
void TakeTopLevelValues(BreedSettings& target, const BreedSettings& source)
{
    if (target.GetBreedFullName().empty())
        target.SetBreedFullName(source.GetBreedFullName());
    if (target.GetBreedPictureName().empty())
        target.SetBreedPictureName(source.GetBreedPictureName());
    if (target.GetThisCountry().empty())
        target.SetThisCountry(source.GetThisCountry());
    if (target.GetThisKennelClub().empty())
        target.SetThisKennelClub(source.GetThisKennelClub());
    if (!target.IsDualReg())
        target.SetDualReg(source.IsDualReg());
}

// Needs the finished title map, because the link is a title number: source title 5 placed in slot
// 9 becomes link 9. If that title was dropped, the map gives 0 and the target still has no link.
void TakeForeignTitles(BreedSettings& target, const BreedSettings& source, const DataSetImportMaps& maps)
{
    // A source link outside 1..63 names no title whose place could be looked up.
    const int32_t link = source.GetForeignTitle();
    if (target.GetForeignTitle() == 0 && link >= 1 && link <= kBreedTitles)
        target.SetForeignTitle(maps.titles[static_cast<size_t>(link)]);
    if (target.GetForeignDisplay().empty())
        target.SetForeignDisplay(source.GetForeignDisplay());
    // A 1 in the target counts as not set and gives way to the source's value; any other number
    // stays.
    if (target.GetForeignMax() == 1)
        target.SetForeignMax(source.GetForeignMax());
}

bool IsTitleAbbr(const BreedSettings& settings, const std::string& abbr)
{
    for (int title = 1; title <= kBreedTitles; ++title) {
        if (settings.GetTitleAbbr(title) == abbr)
            return true;
    }
    return false;
}

// Ignores letter case, unlike the exact comparison of title abbreviations above.
bool IsPhantomAbbr(const BreedSettings& settings, const std::string& abbr)
{
    for (int32_t phantom = 0; phantom < settings.GetPhantomTitleCount(); ++phantom) {
        if (SameText(settings.GetPhantomAbbr(phantom), abbr))
            return true;
    }
    return false;
}

bool HasRule(const BreedSettings& settings, const std::string& rule)
{
    for (int32_t index = 0; index < settings.GetTitleDisplayRulesCount(); ++index) {
        if (settings.GetTitleDisplayRule(index) == rule)
            return true;
    }
    return false;
}

void TakeLists(BreedSettings& target, const BreedSettings& source)
{
    for (int32_t index = 0; index < source.GetDescriptionCount(); ++index)
        target.AddDescription(source.GetDescription(index));
    for (int32_t index = 0; index < source.GetTitleDisplayRulesCount(); ++index) {
        const std::string rule = source.GetTitleDisplayRule(index);
        // Looks in the growing target list, so a rule that occurs twice in the source is added
        // once.
        if (!HasRule(target, rule))
            target.AddTitleDisplayRule(rule);
    }
    for (int32_t phantom = 0; phantom < source.GetPhantomTitleCount(); ++phantom) {
        const std::string abbr = source.GetPhantomAbbr(phantom);
        // The target's titles already include those placed from the source, so a phantom title is
        // also skipped when its abbreviation has just arrived as a real title.
        if (IsTitleAbbr(target, abbr) || IsPhantomAbbr(target, abbr))
            continue;
        // Title, abbreviation and place are read by one common index, so all three must be added
        // together to stay in step.
        target.AddPhantomTitle(source.GetPhantomTitle(phantom));
        target.AddPhantomAbbr(abbr);
        target.AddPhantomPlace(source.GetPhantomPlace(phantom));
    }
}

} // namespace

bool MergeBreedSettings(BreedSettings& target, const BreedSettings& source, DataSetImportMaps& maps,
                        const SetupLossQuestion& ask)
{
    // All changes go into this copy, so a Cancel or an exception leaves the target untouched. The
    // maps are filled directly and may be partly set by then; use them only after a true result.
    BreedSettings merged = target;
    TakeTopLevelValues(merged, source);
    // The question is asked only when an entry did not fit. Going on leaves its map value at 0,
    // which makes the import drop its values.
    if (!MapEntries(merged, source, kTitles, maps.titles) && !ask(SetupLoss::Titles))
        return false;
    if (!MapEntries(merged, source, kHeadings, maps.headings) && !ask(SetupLoss::Clearances))
        return false;
    TakeForeignTitles(merged, source, maps);
    TakeLists(merged, source);
    target = std::move(merged);
    return true;
}

bool MergeBreedSetup(Breed_File& target, const BreedSettings& source, DataSetImportMaps& maps,
                     const SetupLossQuestion& ask)
{
    BreedSettings& settings = target;
    // The merge changes the open data set's settings in place before they are written, so a failed
    // write needs this earlier state to return to.
    const BreedSettings before = settings;
    if (!MergeBreedSettings(settings, source, maps, ask))
        return false;
    try {
        Write_Setup(target);
    } catch (...) {
        settings = before;
        throw;
    }
    return true;
}
