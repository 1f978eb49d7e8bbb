// The details of one animal that the pedigree window shows while the pointer
// rests on one of its names: registrations, the coefficient of inbreeding,
// import data, dates, identifiers, description, clearances, breeders,
// owners and notes, one group to a line, lines joined by "\n".
#pragma once

#include "model/dog.h"
#include "reports/parent_source.h"

#include <cstdint>
#include <string>

// `coiGenerations` is the "Options" value "COI Generations";
// `showPublication` is false when the customization code hides the
// stud-book wording. The coefficient reads `parents` when given.
std::string AnimalHintText(TDog& animal, int32_t coiGenerations, bool showPublication, ParentSource* parents = nullptr);
