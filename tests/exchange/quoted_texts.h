// Texts that hold quotes, commas and other delimiters where a reader is most
// likely to cut them short, for the round trips of the exports through the
// imports.
#pragma once

#include "model/dog.h"

#include <string>
#include <vector>

namespace exchange_test {

// None begins or ends with a blank, nor does any beginning the length of a
// field (stored texts are trimmed, then cut to their field).
inline const std::vector<std::string>& QuotedTexts()
{
    static const std::vector<std::string> texts = {
        R"(He said "no", then left)", R"(abc "" d)", R"("Lead", ""x""")", R"(",",;|)", R"(x"",y)", R"(1,2;3|4"5)",
    };
    return texts;
}

// Every text field of `dog` but the name gets a text of QuotedTexts, in
// turn; fields shorter than a text keep its beginning.
inline void FillTextsWithQuotes(TDog& dog)
{
    size_t next = 0;
    const auto text = [&] { return QuotedTexts()[next++ % QuotedTexts().size()]; };
    dog.SetAKC(text());
    dog.SetOtherBody(text());
    dog.SetOtherReg(text());
    dog.SetICountry(text());
    dog.SetRegNumber(text());
    dog.SetDescription(text());
    dog.SetCauseDeath(text());
    dog.SetMicroChip(text());
    dog.SetDNAIdent(text());
    dog.SetPhotoName(text());
    for (int32_t which = 1; which <= 4; ++which) {
        dog.SetBreeder(which, text());
        dog.SetOwner(which, text());
        dog.SetCommentLine(which, text());
    }
    for (int32_t which = 1; which <= 6; ++which)
        dog.SetClearance(which, text());
    for (int32_t which = 1; which <= 25; which += 6)
        dog.SetCountry(which, text());
    for (int32_t which = 1; which <= 30; which += 7)
        dog.SetNotation(which, text());
}

} // namespace exchange_test
