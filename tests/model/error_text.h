// The message of the ModelError a call raises, or "no error".
#pragma once

#include "model/model_error.h"

#include <functional>
#include <string>

inline std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ModelError& error) {
        return error.what();
    }
    return "no error";
}
