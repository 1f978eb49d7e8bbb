// Sets TempFolder for one test and puts the previous one back afterwards.
#pragma once

#include "model/common_routines.h"

#include <string>
#include <utility>

class ScopedTempFolder {
public:
    // `folder` ends with a separator.
    explicit ScopedTempFolder(std::string folder) : saved_(std::exchange(TempFolder, std::move(folder))) {}
    ~ScopedTempFolder() { TempFolder = saved_; }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

private:
    std::string saved_;
};
