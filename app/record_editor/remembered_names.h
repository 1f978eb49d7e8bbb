// The names each save of the record editor leaves for the buttons that load
// another animal next: Previous loads the animal saved before the one saved
// last, Sire Next and Dam Next the sire and the dam of the one saved last.
#pragma once

#include <string>
#include <string_view>

struct RememberedNames {
    std::string last;     // the animal saved last
    std::string previous; // the animal saved before it
    std::string lastSire; // the sire and the dam of the animal saved last
    std::string lastDam;

    // After every save, also of an empty form, whose names are all empty.
    void Saved(std::string_view animal, std::string_view sire, std::string_view dam);
};

enum class NextAnimal { Previous, Sire, Dam };

// The name the button puts into the name field; an empty one leaves the
// form empty.
const std::string& NameToLoad(const RememberedNames& names, NextAnimal next);
