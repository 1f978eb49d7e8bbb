// Stud-book volumes as publication dates: volume 1 appeared in 1881 and
// volume v in year v + 1883; an issue number is the month.
#pragma once

#include <string>

// Replaces a volume (arabic or Roman), optionally followed by a blank or '#'
// and an issue number ("45", "45 3", "45#3", "45 #3", "XLV 3"), by the
// publication-date text of that volume and issue in ShortDateMaskNoDay.
// A text that names no volume (empty, zero, negative, unreadable, beyond
// 2207) or an issue that is not a month becomes the blanked mask, which
// ShortDateStr_To_PubDate refuses.
void StudBookVolumeToPubDate(std::string& text);
