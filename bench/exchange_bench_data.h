// The data set every phase of the exchange benchmark works on: a generated
// breed (100,000 animals unless STIRPEX_BENCH_ANIMALS says otherwise, fixed
// seed) in a private folder, open as the current data set, with the regional
// date settings in force. It is made on first use and removed at exit.
#pragma once

#include <filesystem>
#include <memory>

class Breed_File;

struct ExchangeBenchData {
  std::filesystem::path folder;
  Breed_File* file = nullptr;
};

ExchangeBenchData& ExchangeBenchDataSet();
