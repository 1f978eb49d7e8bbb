// A new archive's file under a temporary name beside its target. It is
// renamed over the target by Commit and removed in every other case.
#pragma once

#include "exchange/zip/zip_archive.h"

#include <string>

namespace zip_layer {

class TemporaryArchive {
public:
    explicit TemporaryArchive(const std::string& target);
    ~TemporaryArchive();
    TemporaryArchive(const TemporaryArchive&) = delete;
    TemporaryArchive& operator=(const TemporaryArchive&) = delete;

    // When false, CreateError tells why.
    bool IsOpen() const { return handle_ >= 0; }
    ZipResult CreateError() const;
    int Handle() const { return handle_; }
    const std::string& Path() const { return path_; }

    // Puts the written archive on stable storage and renames it over the target.
    ZipResult Commit();

private:
    std::string target_;
    std::string path_;
    int handle_ = -1;
    int createError_ = 0;
    bool committed_ = false;
};

} // namespace zip_layer
