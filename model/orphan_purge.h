// The purge of orphans: animals linked to nothing, with no title and no
// health clearance, that are only in the way. With the customization's
// "strip" bit the purge also empties every animal's comment lines and
// microchip number and removes the litter records ("LITTER…") whatever
// their links.
#pragma once

#include "model/animal_walk.h"

#include <cstdint>

class Breed_File;
class TDog;

// No sire and no dam, nobody's parent, no title or stud-book date, no
// foreign championship country and no clearance.
bool IsOrphan(TDog& animal);

// Deletes every orphan, and with `stripExtras` strips and removes as above.
// `removed` counts the animals deleted, each once, as the walk goes: it
// holds what was done also when the walk fails. A litter record's offspring
// lose their link to it.
void PurgeOrphans(Breed_File& file, bool stripExtras, int32_t& removed, const WalkProgress& progress);
