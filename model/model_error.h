// The exception of the breed data model. Its message is the module name, a
// line feed, and the failing routine's kind and name ("procedure
// TDog.SetAKC"), followed by key values such as an animal identifier where
// they are known. Dialogs catch it at the edge and show the message.
#pragma once

#include <exception>
#include <stdexcept>
#include <string_view>

class ModelError : public std::runtime_error {
public:
    // `routine` is the kind and name; `details` is appended as given.
    explicit ModelError(std::string_view routine, std::string_view details = {});
};

// Runs `body`; any exception leaves as the ModelError of `routine`.
template <typename Body>
decltype(auto) GuardModelCall(std::string_view routine, Body&& body)
{
    try {
        return body();
    } catch (const std::exception&) {
        throw ModelError(routine);
    }
}

// As GuardModelCall, with `details()` appended to the message.
template <typename Details, typename Body>
decltype(auto) GuardModelCall(std::string_view routine, Details&& details, Body&& body)
{
    try {
        return body();
    } catch (const std::exception&) {
        throw ModelError(routine, details());
    }
}
