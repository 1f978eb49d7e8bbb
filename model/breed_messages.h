// How the breed data model reaches the user and ends the program. The model
// shows nothing itself and never exits: the program installs a sink that
// shows each message in a box with its help context, and a handler that ends
// the program after an engine error it cannot survive. Tests install their
// own. Without them, messages are dropped and the handler does nothing.
#pragma once

#include <functional>
#include <string>

enum class ModelMessageKind { Error, Warning };

struct ModelMessage {
    ModelMessageKind kind = ModelMessageKind::Error;
    std::string text;     // lines joined by a line feed
    int helpContext = 0;  // 0: none
};

// Help contexts of the model's messages.
constexpr int kHelpIsamError = 1001;
constexpr int kHelpDecompressionError = 1002;
constexpr int kHelpCompressionError = 1003;

using ModelMessageSink = std::function<void(const ModelMessage&)>;
using FatalErrorHandler = std::function<void()>;

// Each returns the one it replaces.
ModelMessageSink SetModelMessageSink(ModelMessageSink sink);
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);

void ShowModelMessage(const ModelMessage& message);
// Called once the data set is closed after a save-mode input/output or a
// fatal engine error: the program must end without touching the data set.
void EndProgramAfterFatalError();
