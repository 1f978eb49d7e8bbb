// Joining a folder and a name. Both '/' and '\' count as separators, since
// stored paths may come from the Windows program; '/' is the one put in.
#pragma once

#include <string>
#include <string_view>

// An empty name gives the folder, an empty folder the name; a separator at
// the end of the folder and at the start of the name is kept once.
std::string JoinFolderAndName(std::string_view folder, std::string_view name);

// The folder with one separator at its end (an empty folder stays empty).
std::string WithTrailingSeparator(std::string_view folder);

// The last component of a path: what follows the last separator.
std::string_view FileNamePart(std::string_view path);

// What precedes the last component, its separator included: empty when the
// path has no separator.
std::string_view FolderPart(std::string_view path);

// The file lies in the folder itself, as joining the folder and the file's
// name would find it again: both are compared with links and "." and ".."
// resolved. An empty folder stands for the working folder, where a bare
// name is found.
bool IsFileInFolder(std::string_view file, std::string_view folder);
