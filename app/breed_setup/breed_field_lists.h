// The two lists the breed definition shows in the report viewer: the titles
// in use with their places, and the clearance headings.
#pragma once

#include "model/breed_settings.h"

#include <string>
#include <vector>

// "<breed>  Title Fields", an empty line, then per title with an
// abbreviation: its place word padded or cut to 8 characters, its
// abbreviation padded or cut to 10, its full name.
std::vector<std::string> TitleListLines(const BreedSettings& settings);

// "<breed>  Clearance Fields", an empty line, then every heading in use.
std::vector<std::string> ClearanceListLines(const BreedSettings& settings);
