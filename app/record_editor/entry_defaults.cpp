/*
 * Copies the default reliability or date into an animal's form, leaving a date field alone where
 * the stored animal already has a real date.
 */
#include "app/record_editor/entry_defaults.h"

#include "model/common_routines.h"
#include "model/dog.h"

void ApplyEntryDefaults(const EntryDefaults& defaults, const TDog& animal, AnimalFormData& form)
{
    if (defaults.checkedTag == kClearDefaultsTag)
        return;
    // With a default of 3, a stored 5 puts 3 in the form, while a stored 2 leaves the form
    // unchanged.
    if (defaults.reliability < animal.GetReliability())
        form.reliability = defaults.reliability;
    const std::string date = PubDate_To_String(defaults.date, ShortDateMaskNoDay, true);
    // Held without a date (1) counts as no date: the source gives the date.
    if (defaults.checkedTag == kStudBookTag && animal.GetTitleDate(0) <= kPubDateHeld)
        form.publication = date;
    for (TaggedText& title : form.titles) {
        if (title.tag == defaults.checkedTag && animal.GetTitleDate(title.tag) <= kPubDateHeld)
            title.text = date;
    }
}
