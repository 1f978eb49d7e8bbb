// The coefficient of inbreeding of an animal over N generations, and the
// share of it that one ancestor accounts for (inbreeding_calculation.h says
// how it is defined). The report core cannot read the program settings, so
// every caller passes N: the "Options" value "COI Generations", or a
// report's own.
//
// The animals are read from the subject's data set, each once per call,
// under one read lock, unless the caller passes `parents` (a report keeping
// parent links for its run). Only an Ok result carries a number.
#pragma once

#include "model/dog.h"
#include "reports/inbreeding_calculation.h"

// The coefficient, or the single ancestor's share when one is given.
// Contributions are appended to `contributions` when `collect` is set.
InbreedingResult CalcInbreeding(const TDog& subject, const TDog* ancestor, int32_t generations, bool collect,
                                InbreedingContributions& contributions, ProgressSteps* progress,
                                ParentSource* parents = nullptr);

InbreedingResult InbreedingCoefficient(const TDog& subject, int32_t generations, ParentSource* parents = nullptr);

// From the ancestor's occurrences as a sire when its sex letter is the male
// letter, else from those as a dam.
InbreedingResult AncestorInbreedingShare(const TDog& subject, const TDog& ancestor, int32_t generations,
                                         ParentSource* parents = nullptr);

InbreedingResult InbreedingWithContributors(const TDog& subject, int32_t generations, bool collect,
                                            InbreedingContributions& contributions, ProgressSteps* progress,
                                            ParentSource* parents = nullptr);
