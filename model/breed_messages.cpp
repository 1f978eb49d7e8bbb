/*
 * Keeps one replaceable callback each for messages, fatal errors and closed data sets, and
 * forwards the model's calls to whichever is installed.
 */
#include "model/breed_messages.h"

#include <utility>

namespace {

ModelMessageSink& Sink()
{
    // Built on first use, so a sink can be installed even during static initialisation.
    static ModelMessageSink sink;
    return sink;
}

FatalErrorHandler& Handler()
{
    static FatalErrorHandler handler;
    return handler;
}

DataSetClosedHandler& ClosedHandler()
{
    static DataSetClosedHandler handler;
    return handler;
}

} // namespace

ModelMessageSink SetModelMessageSink(ModelMessageSink sink)
{
    // Returning the old sink lets a caller restore it later.
    return std::exchange(Sink(), std::move(sink));
}

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

DataSetClosedHandler SetDataSetClosedHandler(DataSetClosedHandler handler)
{
    return std::exchange(ClosedHandler(), std::move(handler));
}

void ShowModelMessage(const ModelMessage& message)
{
    // Calling an empty std::function would throw.
    if (Sink())
        Sink()(message);
}

void EndProgramAfterFatalError()
{
    if (Handler())
        Handler()();
}

void ReportDataSetClosed(Breed_File& file)
{
    if (ClosedHandler())
        ClosedHandler()(file);
}
