// Rebuild and reorganise of a closed fileblock of variable-length records:
// the data pass (reorganize.h), then the re-index (reindex.h).
#pragma once

#include "engine/reindex.h"
#include "engine/reorganize.h"

// `result` tells what the re-index logged and dropped.
void RebuildVarFileblock(const std::string& name, int32_t sectionLength, int numberOfKeys, IsamBuildKey buildKey,
                         const IsamIndDescr& description, ReIndexResult& result);
void ReorganizeVarFileblock(const std::string& name, int32_t newSectionLength, int numberOfKeys,
                            const IsamIndDescr& description, int32_t oldSectionLength, int32_t sizeChange,
                            IsamBuildKey buildKey, IsamConvertRecord convert, ReIndexResult& result);
