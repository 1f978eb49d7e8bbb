// Splitting a titled name, as kennel-club lists and pedigree texts write it
// ("CH GCH Smith's Rex CD2"), into the plain name and the titles, with the
// titles and phantom titles of CurrentBreedFile. Titles shown before a name
// are stripped from its front, titles shown after it from its end; a word
// ending in digits also matches the title without them (CD2 is CD). The
// first word is never stripped from the end, nor the last from the front.
// Stripping stops at the first word that is no title.
//
// None of these raises: on a failure (no data set open) the outputs stay as
// far as they got.
#pragma once

#include <string>
#include <string_view>

// `titles`: the stripped abbreviations as comma text in upper case, in the
// order stripped. `plainName`: the remaining words, at most 50 characters;
// when they and the last stripped title name an animal of the data set, that
// title stays in the name. `foreignWord`: the word next to the breed's
// foreign title, such as its country. With `useIgnoreList` the words of
// IgnoreTitleList are dropped as well.
void StripTitles(std::string_view titledName, bool useIgnoreList, std::string& titles, std::string& plainName,
                 std::string& foreignWord);
void StripTitlesKeepList(std::string_view titledName, bool useIgnoreList, std::string& titles, std::string& plainName);
// Without the ignore list, only the plain name.
void StripTitlesPlain(std::string_view titledName, std::string& plainName);

// True when every word of the name is a title, phantom title or (with the
// ignore list) ignored word shown before or after names: a name field that
// names no animal, such as a parent given by its titles alone. The
// stripping keeps such a word, since it never empties a name.
bool IsTitlesOnly(std::string_view titledName, bool useIgnoreList);
