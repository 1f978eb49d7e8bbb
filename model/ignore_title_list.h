// The title abbreviations the kennel-club imports drop from titled names
// without keeping them as titles: those of the kennel-club defaults that the
// open data set has no title for, and every default phantom title. The list
// lives while an import dialog is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

// None while no import dialog is open.
extern std::unique_ptr<std::vector<std::string>> IgnoreTitleList;

// Creates the list and fills it (LoadIgnoreTitleAbbreviations).
void CreateIgnoreList();
void FreeIgnoreList();
// Adds the abbreviations of the shipped "DefTitle_v4.sup": each title
// abbreviation that equals none of the 63 of CurrentBreedFile (exactly),
// then each phantom abbreviation. A missing file or a failure leaves the
// list as far as it got.
void LoadIgnoreTitleAbbreviations();
