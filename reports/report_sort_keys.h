// The sort keys of the report lists: producers (top-producing sires and
// dams), their offspring, descendants and siblings. A key is text, ordered by
// ReportKeyList; what a list needs back (a count, a name, a parent's sex) is
// read from the key.
#pragma once

#include "model/dog.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// Keys ordered by CompareTextIgnoringCase: byte order of the keys upper-cased
// (a to z only), so blanks sort before digits and digits before letters. A
// key equal to one held, letter case aside, is ignored.
struct ReportKeyOrder {
    bool operator()(std::string_view a, std::string_view b) const;
};
using ReportKeyList = std::set<std::string, ReportKeyOrder>;

// Larger counts first; for equal counts older producers first, with an
// unknown birth date before them all; then by name.
std::string ProducerKey(int32_t count, STDate birth, std::string_view name);
int32_t ProducerKeyCount(std::string_view key);
std::string ProducerKeyName(std::string_view key);

// The eight characters that order offspring and descendants: the date of
// `title` as "yyyymm" + "qq", or "qqqqqqqq" (after every date) when it has
// no dated title; without a title, the birth date as "yyyymmdd", or 8 blanks
// (before every date) when it is unknown. Title 0 is the stud-book
// publication.
std::string KeyDatePart(const TDog& animal, std::optional<int32_t> title);

// A producer's offspring: the date part, then the name.
std::string OffspringKey(const TDog& child, std::optional<int32_t> title);
std::string OffspringKeyName(std::string_view key);

// A descendant: the date part, the name, and the sex letter of the parent
// through which it was reached.
std::string DescendantKey(const TDog& child, std::optional<int32_t> title, char parentSex);
// The same key by the child's birth date, without a title's date.
std::string DescendantKey(STDate birth, std::string_view name, char parentSex);
std::string DescendantKeyName(std::string_view key);
char DescendantKeyParentSex(std::string_view key);

// A sibling: the birth date as "yyyymmdd", "99999999" (after every date)
// when it is unknown, then the name.
std::string SiblingKey(STDate birth, std::string_view name);
std::string SiblingKeyName(std::string_view key);
