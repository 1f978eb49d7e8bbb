// The breed settings as the set-up dialogs edit them. A dialog takes a copy
// of the open data set's settings when it opens, its sub-dialogs change that
// copy, and only its OK applies the copy back: the data set is never the
// edit buffer, so nothing the user typed is lost when another window takes
// the focus, and Cancel leaves the data set as it was.
#pragma once

#include "model/breed_settings.h"

class BreedSetupDraft : public BreedSettings {
public:
    // `source` is the open data set (a Breed_File is its settings).
    explicit BreedSetupDraft(const BreedSettings& source) : BreedSettings(source) {}

    // Every setting of the draft replaces the one `target` holds; the data
    // set's records and files are left alone.
    void ApplyTo(BreedSettings& target) const { target = *this; }
};
