// Values an import reads that are longer than the animal's field they go
// into: cut to the field's length as its setter would cut them, with the
// blanks the cut leaves at the end dropped, and counted by field, so that
// the report says what each field lost ("Description: 1,644 values cut to
// 30 characters"). Names and registration numbers keep their own rules.
#pragma once

#include "model/dog_fields.h"

#include <array>
#include <cstdint>
#include <string_view>

class LineSink;

class CutValues {
public:
    // `value` as `field` takes it: trimmed, then cut to the field's length
    // and trimmed again when it is longer. A view into `value`.
    std::string_view Fit(DogField field, std::string_view value);

    // One line for each field that had values cut, then the separator;
    // nothing when none had.
    void WriteReport(LineSink& report) const;

private:
    std::array<int64_t, kDogFieldCount> counts_{};
};
