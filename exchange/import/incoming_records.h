// The three incoming records a reader fills for each input record and hands
// to the merge (the animal, its sire and its dam: records on the data set
// that are never stored themselves), and the values cut to fit them over
// the whole run.
#pragma once

#include "exchange/import/cut_values.h"
#include "model/dog.h"

struct IncomingRecords {
    explicit IncomingRecords(Breed_File& file) : animal(file), sire(file), dam(file) {}

    void Clear()
    {
        animal.ClearData();
        sire.ClearData();
        dam.ClearData();
    }

    TDog animal;
    TDog sire;
    TDog dam;
    CutValues cuts;
};
