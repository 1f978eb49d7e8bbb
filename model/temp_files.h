// Temporary report, list and backup files: each gets a name of its own in
// TempFolder, beginning with a prefix ("P32"), and is deleted after use.
#pragma once

#include <string>
#include <string_view>

// Creates an empty file of a new name, "<prefix>" + six characters +
// `extension`, open to the user only, and returns its path. Throws
// std::runtime_error, naming the folder, when it cannot be created.
std::string CreateUniqueTempFile(std::string_view prefix, std::string_view extension = ".tmp");
