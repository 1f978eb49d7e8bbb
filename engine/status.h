// Engine status: every public engine call leaves its outcome in these
// process-wide variables instead of raising. Callers read them right after
// each call; they are not per fileblock.
#pragma once

#include "engine/error_codes.h"

#include <cstdint>
#include <string>

extern bool IsamOkFlag;
extern int32_t IsamErrorCode;
extern uint16_t IsamOsFunction; // operation number of the first failing file primitive
extern int32_t IsamOsError;     // its operating-system (Windows-numbered) error
extern uint8_t IsamLanguage;    // 2 = English; any other value gives empty texts

void ClearIsamStatus();

// Sets IsamOkFlag false and the code.
void SetIsamError(int32_t code);

// Records the first operating-system failure of the call; later ones are ignored.
void RecordIsamOsFailure(uint16_t function, int32_t osError);

// One of isamclass: none, not found, busy or locked (worth retrying), save-mode I/O, fatal.
int IsamErrorClassOf(int32_t code);
int IsamErrorClass();

std::string ErrorCodeText(int32_t code);

// The whole status, saved and put back around clean-up calls whose own
// outcome must not replace the one the caller is to see.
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
