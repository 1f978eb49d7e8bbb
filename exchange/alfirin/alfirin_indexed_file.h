// A data file of the Alfirin set with its index file: for each data line one
// index line, in the same order, holding the line's key and its byte offset.
#pragma once

#include "model/line_output_file.h"

#include <string>
#include <string_view>

class AlfirinIndexedFile {
public:
    AlfirinIndexedFile(const std::string& dataPath, const std::string& indexPath, std::string_view lineEnd)
        : data_(dataPath, LineOutputFile::Mode::Create, lineEnd),
          index_(indexPath, LineOutputFile::Mode::Create, lineEnd)
    {
    }

    void WriteLine(std::string_view key, std::string_view line)
    {
        const int64_t offset = data_.WriteLine(line);
        index_.WriteLine(std::string(key) + "|" + std::to_string(offset));
    }
    void Close()
    {
        data_.Close();
        index_.Close();
    }

private:
    LineOutputFile data_;
    LineOutputFile index_;
};
