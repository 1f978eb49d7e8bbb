// A sequential set packed in a ZIP archive, as the import finds and unpacks
// it. Member names are never used as paths: only bare names of regular
// files are listed, and the chosen set is written into a private folder
// under names the program computes.
#pragma once

#include "exchange/zip/zip_archive.h"

#include <string>
#include <string_view>
#include <vector>

// The sets of a read archive: each bare, extractable member whose name ends
// exactly in ".da1", without that extension, in the archive's order.
std::vector<std::string> SequentialSetsIn(const ZipArchive& archive);

// Unpacks the members `set`.da0 to `set`.da7 that the archive holds into
// `folder` (ending with a separator) as "set.da0" to "set.da7"; `base` is
// then the set's path without extension there. Refused, with nothing
// written, when their recorded sizes together exceed the folder's free space.
ZipResult ExtractSequentialSet(const ZipArchive& archive, std::string_view set, std::string_view password,
                               const std::string& folder, const ZipProgressHandler& progress, std::string& base);
