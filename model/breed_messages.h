// How the breed data model reaches the user and ends the program. The model
// shows nothing itself and never exits: the program installs a sink that
// shows each message in a box with its help context, a handler that ends
// the program after an engine error it cannot survive, and one that hears of
// a data set the model had to close. Tests install their own. Without them,
// messages are dropped and the handlers do nothing.
#pragma once

#include <functional>
#include <string>

enum class ModelMessageKind { Error, Warning };

struct ModelMessage {
    ModelMessageKind kind = ModelMessageKind::Error;
    std::string text;    // lines joined by a line feed
    int helpContext = 0; // 0: none
};

// Help contexts of the model's messages.
constexpr int kHelpIsamError = 1001;
constexpr int kHelpDecompressionError = 1002;
constexpr int kHelpCompressionError = 1003;

class Breed_File;

using ModelMessageSink = std::function<void(const ModelMessage&)>;
using FatalErrorHandler = std::function<void()>;
// Told when the model has closed a data set on its own (its rebuild failed
// and its files no longer open), after the message saying so. The data set
// object stays valid but does nothing more; the program treats it as no
// data set open and drops it once no caller is using it.
using DataSetClosedHandler = std::function<void(Breed_File&)>;

// Each returns the one it replaces.
ModelMessageSink SetModelMessageSink(ModelMessageSink sink);
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);
DataSetClosedHandler SetDataSetClosedHandler(DataSetClosedHandler handler);

void ShowModelMessage(const ModelMessage& message);
// Called once the data set is closed after a save-mode input/output or a
// fatal engine error: the program must end without touching the data set.
void EndProgramAfterFatalError();
void ReportDataSetClosed(Breed_File& file);
