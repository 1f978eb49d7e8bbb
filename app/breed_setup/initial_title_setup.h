// What the initial title configuration offers and applies, without its
// window: the title groups of the kennel-club defaults, each with the titles
// that belong to it, and the breed settings a choice of groups gives.
//
// A title definition belongs to the first group of its name (letter case
// ignored, as in every look-up in a list of names); a later group of the
// same name holds no titles, and a definition that names no group belongs
// to none. The total that allows a choice and the titles that
// applying it takes are counted by that one rule, and no defaults file can
// make it set more than the data set's 63 titles or 6 medical headings.
#pragma once

#include "model/breed_settings.h"
#include "model/title_defaults.h"

#include <string>
#include <vector>

struct TitleGroupRow {
    // The group's name, "  |  ", and each title's abbreviation followed by ", ".
    std::string text;
    int titleCount = 0;
};

class InitialTitleSetup {
public:
    explicit InitialTitleSetup(TitleDefaults defaults);

    const std::vector<TitleGroupRow>& Groups() const { return groups_; }
    // The number of titles the ticked groups hold; `ticked` runs parallel to Groups().
    int Total(const std::vector<bool>& ticked) const;
    // A total the data set's titles can hold.
    static bool TotalFits(int total) { return total <= kBreedTitles; }

    // The titles of the ticked groups become titles 1, 2, … in file order (a
    // title abbreviated "CH" becomes the foreign-title link), the rest are
    // "Undefined" and shown never; the phantom titles, rules, country, kennel
    // club and medical headings are taken from the defaults.
    void Apply(const std::vector<bool>& ticked, BreedSettings& settings) const;

private:
    TitleDefaults defaults_;
    std::vector<int> groupOfTitle_; // per title definition: its group's index, or -1
    std::vector<TitleGroupRow> groups_;
};

// The shipped defaults file; a missing or unreadable file
// gives no groups and empty lists.
TitleDefaults ReadProgramTitleDefaults();
