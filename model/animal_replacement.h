// Deleting an animal from a data set, and optionally replacing it by another
// record of the same dog: the replacement takes over the offspring and the
// aliases, its empty fields take the deleted record's values, and it may keep
// the deleted name as one more alias. Differences between the two records
// are found before the replacement is accepted; serious ones refuse it.
//
// Without windows: the delete dialog and the data maintenance drive it and
// tell the user what it finds in their own way.
#pragma once

#include "model/conflict_rows.h"
#include "model/dog.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Breed_File;

enum class ReplacementCheck {
    Accepted,     // no difference but the names
    Conflicts,    // differences that the user must see first
    NotInDataSet, // no animal has that name or identifier
    Itself,       // the animal to delete itself
    Descendant,   // the animal to delete is among its ancestors
    Ancestor,     // it is among the ancestors of the animal to delete
};

class AnimalReplacement {
public:
    explicit AnimalReplacement(Breed_File& file);

    // The animal to delete, by name, alias or "#n", or by identifier; true when
    // it was found. A replacement stays accepted only for the animal it was
    // checked against.
    bool FindAnimal(std::string_view name);
    bool LoadAnimal(int32_t identifier);
    void ClearAnimal();
    bool HasAnimal() const { return animalFound_; }
    const TDog& Animal() const { return animal_; }

    // Recalls the replacement afresh and checks it against the animal to
    // delete. Unless it is refused, the replacement then holds the merged
    // record and Mask() the conflict mask. Accepted when the mask is 0 or the
    // names alone; without an animal to delete only its existence is checked.
    ReplacementCheck CheckReplacement(std::string_view name);
    ReplacementCheck CheckReplacement(int32_t identifier);
    // The user saw the conflicts and ignores them; refused while they are serious.
    bool AcceptReplacement();
    // Deleting without a replacement.
    void ClearReplacement();
    // A replacement was accepted for the animal to delete now.
    bool HasReplacement() const;
    // The animal to delete (0: none) the replacement was last checked against.
    int32_t CheckedAgainst() const { return checkedAgainst_; }
    const TDog& Replacement() const { return replacement_; }
    uint32_t Mask() const { return mask_; }
    std::vector<ConflictRow> Conflicts() const;

    // Deletes the animal to delete: its offspring are linked to the accepted
    // replacement (or lose the link), its aliases move to the replacement, its
    // record and names go, its name becomes an alias of the replacement when
    // asked, and the replacement is stored. The deletion and that store are
    // one unit of change: when the store fails, the animal stays with its
    // aliases (the offspring keep their new links, each stored on its own).
    // Nothing without an animal to delete. Both animals are forgotten
    // afterwards. True when the animal was deleted.
    bool DeleteAnimal(bool addNameAsAlias);

private:
    ReplacementCheck CheckRecalledReplacement(bool found);
    void RelinkOffspring(int32_t replacementID);

    Breed_File& file_;
    TDog animal_;
    TDog replacement_;
    bool animalFound_ = false;
    bool replacementAccepted_ = false;
    int32_t checkedAgainst_ = 0; // the animal to delete the replacement was merged with
    uint32_t mask_ = 0;
};
