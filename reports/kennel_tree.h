// The kennel tree of the top-producing kennels: kennels as top-level
// nodes, other texts that stand for the same kennel below them. The tree
// is kept in the data set's ".knl" file, one line per node in tree order,
// each preceded by one tab per level below the top.
#pragma once

#include "model/breed_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KennelNode {
    std::string text;
    // 0 for a kennel; never more than one above the node before it.
    int32_t level = 0;
};

// In tree order: each node's subtree follows it.
using KennelNodes = std::vector<KennelNode>;

// The nodes of a kennel file's bytes. Lines end in CR LF or LF; a last line
// may lack its end. A line indented more than one level below the line
// before it is attached one level below that line, so damaged files load
// whole.
KennelNodes ReadKennelNodes(std::string_view bytes);
// The file's bytes: lines ended by CR LF, as the file is read elsewhere.
std::string KennelFileBytes(const KennelNodes& nodes);

// The nodes of the kennel file at `path`; none when it cannot be read (a
// missing file included).
std::optional<KennelNodes> LoadKennelFile(const std::string& path);
// Replaces the file only once the new one is written whole; false when it
// could not be.
bool SaveKennelFile(const std::string& path, const KennelNodes& nodes);

// The data set's file name with its extension replaced by ".knl".
std::string KennelFileName(const std::string& dataSetFile);

// The distinct words of every animal's name, split at blanks, sorted
// without regard to case under the user's locale; words differing only in
// case count as one.
std::vector<std::string> AnimalNameWords(Breed_File& file);

// The tree sorted at every level by node text, without regard to case
// under the user's locale; each node keeps its subtree.
KennelNodes SortedKennelNodes(const KennelNodes& nodes);

// The result lines: for each kennel (in tree order) whose subtree matched
// titled animals, the count right-aligned in 8 characters, a blank and the
// kennel's text. A titled animal (title 1 dated) counts on the first node,
// in tree order, whose text occurs in its name (case-sensitive); a node
// with empty text matches nothing. The lines are sorted as the dialog's
// list shows them: by count, smallest first, then by kennel.
std::vector<std::string> TopKennelCounts(Breed_File& file, const KennelNodes& nodes);
