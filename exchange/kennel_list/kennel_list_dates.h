// Dates in the kennel club's stud-book and new-title lists. They date births
// and publications, which lie in the past, so a two-digit year is the latest
// year with those digits that is not after the current year; month names are
// English, whatever the regional settings, as the lists are published.
#pragma once

#include "model/calendar_date.h"
#include "model/pub_date.h"

#include <cstdint>
#include <string_view>

// Mask letters as in date_picture.h; the separators stand for themselves.
inline constexpr std::string_view kStudBookBirthMask = "mm-dd-yy";
inline constexpr std::string_view kStudBookPublishedMask = "mm-yy";
inline constexpr std::string_view kNewTitleDateMask = "dd-nnn-yy";

// A year given as 0 to 99 in a list read in `currentYear`.
int32_t ListYear(int32_t twoDigits, int32_t currentYear);

// The day the text gives by the mask; kNoDate when it gives none.
STDate ReadListDate(std::string_view text, std::string_view mask, int32_t currentYear);

// The month (or year) the text gives; "Y", "- Yes -" and "1" give held
// without a date, a text that gives no date none.
PubDate ReadListPubDate(std::string_view text, std::string_view mask, int32_t currentYear);

// The year of today's date.
int32_t CurrentYear();
