#include "model/breed_messages.h"

#include <utility>

namespace {

ModelMessageSink& Sink()
{
    static ModelMessageSink sink;
    return sink;
}

FatalErrorHandler& Handler()
{
    static FatalErrorHandler handler;
    return handler;
}

} // namespace

ModelMessageSink SetModelMessageSink(ModelMessageSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void ShowModelMessage(const ModelMessage& message)
{
    if (Sink())
        Sink()(message);
}

void EndProgramAfterFatalError()
{
    if (Handler())
        Handler()();
}
