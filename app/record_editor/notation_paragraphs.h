// An animal's notations as the paragraphs of the record editor's notes
// editor. Notation i (1..30) becomes paragraph i when it or some later
// notation is not empty: empty notations inside the text stay as empty
// lines, and trailing ones are dropped. Going back, line i of the editor is
// notation i, or nothing when the editor has fewer lines.
#pragma once

#include <string>
#include <vector>

class TDog;

constexpr int kNotationCount = 30;

std::vector<std::string> NotationParagraphs(const TDog& animal);
// `which` counts from 1.
std::string NotationFromLines(const std::vector<std::string>& lines, int which);
