// Reading a generated data set back and checking what every generated data
// set must be: each parent link names a stored animal of the right sex, no
// animal is its own ancestor, and each animal is found by name and by
// identifier.
#pragma once

#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

struct StoredAnimal {
    std::string name;
    char sex = ' ';
    int32_t sire = 0;
    int32_t dam = 0;
    int32_t aliases = 0;
    STDate birth = kNoDate;
};

// Every animal of the data set by identifier.
inline std::map<int32_t, StoredAnimal> ReadAnimals(Breed_File& file)
{
    std::map<int32_t, StoredAnimal> animals;
    TDog dog(file);
    for (int32_t id = 1; id <= file.GetNumberOfIDs(); ++id) {
        if (dog.RecallData(id))
            animals[id] = {dog.GetName(), dog.GetSex(),        dog.GetSire(),
                           dog.GetDam(),  dog.GetAliasCount(), dog.GetBirthDate()};
    }
    return animals;
}

// The longest line of known ancestors above each animal: 0 for a founder.
// An animal that is its own ancestor fails the test.
inline std::map<int32_t, int32_t> Generations(const std::map<int32_t, StoredAnimal>& animals)
{
    std::map<int32_t, int32_t> depth;
    std::set<int32_t> open;
    std::function<int32_t(int32_t)> of = [&](int32_t id) -> int32_t {
        if (const auto known = depth.find(id); known != depth.end())
            return known->second;
        if (!open.insert(id).second) {
            ADD_FAILURE() << "animal " << id << " is its own ancestor";
            return 0;
        }
        const StoredAnimal& animal = animals.at(id);
        int32_t generation = 0;
        for (const int32_t parent : {animal.sire, animal.dam}) {
            if (parent != 0 && animals.count(parent))
                generation = std::max(generation, of(parent) + 1);
        }
        open.erase(id);
        return depth[id] = generation;
    };
    for (const auto& [id, animal] : animals)
        of(id);
    return depth;
}

inline void ExpectSoundLinks(Breed_File& file, const std::map<int32_t, StoredAnimal>& animals)
{
    for (const auto& [id, animal] : animals) {
        if (animal.sire != 0) {
            ASSERT_TRUE(animals.count(animal.sire)) << animal.name << ": sire " << animal.sire;
            EXPECT_EQ(animals.at(animal.sire).sex, SexLetters[MaleLetter]) << animal.name;
        }
        if (animal.dam != 0) {
            ASSERT_TRUE(animals.count(animal.dam)) << animal.name << ": dam " << animal.dam;
            EXPECT_EQ(animals.at(animal.dam).sex, SexLetters[FemaleLetter]) << animal.name;
        }
        EXPECT_EQ(file.Get_Animal_PermID(animal.name), id) << animal.name;
    }
    Generations(animals);
}
