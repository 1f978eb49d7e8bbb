// Another workstation, in a process of its own, that holds a data set's data
// and index files open as the engine's shared open does, until the object
// goes.
#pragma once

#include "engine/file_io.h"
#include "engine/fileblock_names.h"
#include "tests/engine/engine_test_support.h"

#include <string>

class OtherWorkstation {
public:
    explicit OtherWorkstation(const std::string& dataSetPath)
        : process_([dataSetPath] {
              IsamFile data{.name = WithExtension(dataSetPath, kDataExtension)};
              IsamFile index{.name = WithExtension(dataSetPath, kIndexExtension)};
              return IsamOpenFile(data, true, true) && IsamOpenFile(index, true, true);
          })
    {
    }

    bool Holds() const { return process_.Held(); }

private:
    engine_test::OtherProcess process_;
};
