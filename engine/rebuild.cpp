/*
 * Chains the data pass and the re-index of a variable-length fileblock; a rebuild is a reorganise
 * with equal old and new section lengths and a size change of 0.
 */
#include "engine/rebuild.h"

#include "engine/status.h"

void ReorganizeVarFileblock(const std::string& name, int32_t newSectionLength, int numberOfKeys,
                            const IsamIndDescr& description, int32_t oldSectionLength, int32_t sizeChange,
                            IsamBuildKey buildKey, IsamConvertRecord convert, ReIndexResult& result)
{
    result = ReIndexResult{};
    ReorganizeDataPass(name, newSectionLength, oldSectionLength, convert, sizeChange, true);
    // Indexes are built from what the data pass left, so a failed pass ends here with `result` as
    // reset above.
    if (IsamOkFlag && numberOfKeys > 0)
        ReIndexFileblock(name, numberOfKeys, description, result, true, buildKey, true);
}

void RebuildVarFileblock(const std::string& name, int32_t sectionLength, int numberOfKeys, IsamBuildKey buildKey,
                         const IsamIndDescr& description, ReIndexResult& result)
{
    ReorganizeVarFileblock(name, sectionLength, numberOfKeys, description, sectionLength, 0, buildKey, KeepRecordsInUse,
                           result);
}
