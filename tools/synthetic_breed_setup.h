// The settings of a new synthetic breed data set: an AKC breed with show,
// obedience, field, agility and rally titles, three phantom titles, twenty
// title display rules, six medical headings and the usual colours.
#pragma once

class Breed_File;

// Sets the settings and writes the settings file.
void SetUpSyntheticBreed(Breed_File& file);
