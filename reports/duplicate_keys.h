// The keys by which the duplicate searches pair animals: two animals whose
// keys are equal, letter case ignored, may be one dog entered twice.
#pragma once

#include <string>
#include <string_view>

class TDog;

enum class DuplicateSearch { NameAndParents, Name, Registration, OriginCountry, DualRegistration };

// The caption of the progress window's meter.
const char* DuplicateMeterCaption(DuplicateSearch search);

// The six-character Soundex code of a word: its first letter in upper case,
// then the digits of the following letters, padded with "0". Only the ASCII
// letters count; a word without one has no code (empty).
std::string SoundexCode(std::string_view word);

// The Soundex codes of the name's words longer than 3 characters, each once,
// sorted and joined by single blanks: names with the same sounding long
// words in any order share it. Names without such a word share the empty key.
std::string SimilarNameKey(std::string_view name);

// The animal's key for `search` in `key`; false when the animal takes no
// part in it. A registration number that contains `ignore` (letter case
// counts) takes no part; an empty `ignore` keeps every number.
//
// "Name with Same Parents" pairs animals that have the similar-name key and
// the same sire and dam, both known: its key holds all three. The searches
// by original country and by dual registration pair animals whose two
// fields are each the same.
bool DuplicateKey(DuplicateSearch search, const TDog& animal, std::string_view ignore, std::string& key);
