/*
 * Defaults the constructor and destructor where network_part.h is included, for the NetworkPart
 * pointer member.
 */
#include "engine/fileblock.h"

#include "engine/network_part.h"

Fileblock::Fileblock() = default;
Fileblock::~Fileblock() = default;
