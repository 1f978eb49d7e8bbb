// The whole engine status, saved and put back around calls whose own
// outcome must not replace the one the caller is to see.
#pragma once

#include "engine/status.h"

#include <cstdint>

class SavedIsamStatus {
public:
    SavedIsamStatus() : ok_(IsamOkFlag), code_(IsamErrorCode), function_(IsamOsFunction), osError_(IsamOsError) {}
    void Restore() const
    {
        IsamOkFlag = ok_;
        IsamErrorCode = code_;
        IsamOsFunction = function_;
        IsamOsError = osError_;
    }

private:
    bool ok_;
    int32_t code_;
    uint16_t function_;
    int32_t osError_;
};
