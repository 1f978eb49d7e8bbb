// An alias brought in by an import: added to the stored animal it belongs to
// and stored at once, not through the merge, which carries no aliases. An
// alias that already names another animal, by its name or one of its
// aliases, would make two animals answer to one name: it is reported and
// stored nowhere.
#pragma once

#include "exchange/import/import_log.h"

#include <string_view>

class TDog;

// `owner` is loaded by `name`; an alias that names another animal is
// reported, one that names none is added to the owner, stored at once, and
// one the owner has already changes nothing. A missing owner (or an empty
// name) is reported and attaches nothing, and so is an alias the data set
// fails to store, with the failure and `origin` (an engine error of class 1
// or 2 shows no message).
void ImportAliasLine(TDog& owner, std::string_view name, std::string_view alias, LineSink& report,
                     const ImportOrigin& origin = {});
