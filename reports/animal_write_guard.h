// How the report formatter meets a failure while it writes one animal: the
// animal's writing stops where it failed and the report goes on with the
// next one. A failed write is no such failure: it ends the report.
#pragma once

#include "reports/line_sink.h"

#include <exception>

template <typename Write>
void WriteOrSkipAnimal(Write&& write)
{
    try {
        write();
    } catch (const ReportWriteError&) {
        throw;
    } catch (const std::exception&) {
    }
}
