/*
 * Reduces an animal to the identifiers of its sire and dam and hands these to the calculation on
 * parent links. The three named entry points only fix arguments; all meet in the first function,
 * which builds the query and picks the source of the links.
 */
#include "reports/inbreeding_coefficient.h"

#include "model/common_routines.h"
#include "reports/data_set_parents.h"

InbreedingResult CalcInbreeding(const TDog& subject, const TDog* ancestor, int32_t generations, bool collect,
                                InbreedingContributions& contributions, ProgressSteps* progress, ParentSource* parents)
{
    // With `collect` false the pointer is null, so `contributions` stays untouched.
    InbreedingQuery query{subject.GetSire(), subject.GetDam(), {}, generations, collect ? &contributions : nullptr,
                          progress};
    if (ancestor)
        query.ancestor = ShareAncestor{ancestor->GetPermID(), ancestor->GetSex() == SexLetters[MaleLetter]};
    if (parents)
        return CalcInbreeding(*parents, query);
    // This source lives for one call, so a caller with many subjects reuses links only by passing
    // `parents`.
    DataSetParents dataSet(subject.DataSet());
    return CalcInbreeding(dataSet, query);
}

InbreedingResult InbreedingCoefficient(const TDog& subject, int32_t generations, ParentSource* parents)
{
    // Only fills the reference parameter; nothing is appended to it.
    InbreedingContributions none;
    return CalcInbreeding(subject, nullptr, generations, false, none, nullptr, parents);
}

InbreedingResult AncestorInbreedingShare(const TDog& subject, const TDog& ancestor, int32_t generations,
                                         ParentSource* parents)
{
    InbreedingContributions none;
    return CalcInbreeding(subject, &ancestor, generations, false, none, nullptr, parents);
}

InbreedingResult InbreedingWithContributors(const TDog& subject, int32_t generations, bool collect,
                                            InbreedingContributions& contributions, ProgressSteps* progress,
                                            ParentSource* parents)
{
    return CalcInbreeding(subject, nullptr, generations, collect, contributions, progress, parents);
}
