// The word index of the Alfirin set (".kxw"): one line per word of the
// animals' names, in byte order, with the identifiers of the animals whose
// names hold it, in export order.
#pragma once

#include "exchange/alfirin/alfirin_data.h"

#include <string>
#include <string_view>
#include <vector>

class ExchangeProgress;

// Only the digits and the lower-case letters a to z are kept.
std::string KeepWordCharacters(std::string_view text);

// The words a name is indexed under, as found (one may come twice). The name
// is split at blanks, a part in double quotes staying one part; each part,
// lower-cased, gives its word characters and, with `noApostrophe` when it
// ends in "s", also those of the part without that "s". Words shorter than
// `wordSize` (at least 1) do not count.
std::vector<std::string> AlfirinNameWords(std::string_view name, bool noApostrophe, int32_t wordSize);

// False when the user stopped it; a failed write raises.
bool WriteAlfirinNameIndex(const std::vector<AlfirinData>& records, const AlfirinSettings& settings,
                           const std::string& nameIndexPath, ExchangeProgress& progress);
