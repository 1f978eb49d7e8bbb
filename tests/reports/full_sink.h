// A report sink that takes so many lines and then fails, as a full disk
// does: Full<MemoryLineSink> keeps what it took, Full<ReportFileSink> writes
// it to its file.
#pragma once

#include "reports/line_sink.h"

#include <cstddef>
#include <string_view>
#include <utility>

template <typename Sink>
class Full : public Sink {
public:
    template <typename... Arguments>
    explicit Full(size_t room, Arguments&&... arguments) : Sink(std::forward<Arguments>(arguments)...), room_(room)
    {
    }

    void WriteLine(std::string_view line) override
    {
        if (room_ == 0)
            throw ReportWriteError("No room is left on the disk for the report.");
        --room_;
        Sink::WriteLine(line);
    }

private:
    size_t room_;
};
