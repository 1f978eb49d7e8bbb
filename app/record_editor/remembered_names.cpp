/*
 * Keeps the names of recent saves and picks the one a button asks for.
 */
#include "app/record_editor/remembered_names.h"

void RememberedNames::Saved(std::string_view animal, std::string_view sire, std::string_view dam)
{
    // last must be passed on before it is overwritten: saving A, then B leaves previous = A.
    previous = last;
    last = animal;
    lastSire = sire;
    lastDam = dam;
}

// The returned reference points into names, so the next Saved() changes its text.
const std::string& NameToLoad(const RememberedNames& names, NextAnimal next)
{
    switch (next) {
    case NextAnimal::Sire:
        return names.lastSire;
    case NextAnimal::Dam:
        return names.lastDam;
    case NextAnimal::Previous:
        break;
    }
    return names.previous;
}
