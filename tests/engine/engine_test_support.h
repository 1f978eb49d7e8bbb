// Shared fixtures of the engine tests: a private temporary folder and an
// engine initialised afresh for each test.
#pragma once

#include "engine/isam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine_test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stirpex-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& name, int64_t offset, const std::vector<uint8_t>& bytes)
{
    std::fstream out(name, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                                (static_cast<uint32_t>(bytes[offset + 3]) << 24));
}

// Each test gets an engine of its own network type and cache size.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(0, 200); }
    void TearDown() override { UnloadIsamEngine(); }

    void StartEngine(uint8_t networkType, int32_t pageBuffers)
    {
        UnloadIsamEngine();
        ASSERT_EQ(InitIsamEngine(networkType, pageBuffers), pageBuffers);
    }

    // The layout of a breed data set: records of 256 bytes and six keys.
    static IsamIndDescr BreedIndexes()
    {
        IsamIndDescr d{};
        const uint8_t lengths[] = {39, 5, 39, 5, 5, 5};
        const uint8_t duplicates[] = {0, 1, 0, 1, 1, 0};
        for (int k = 0; k < 6; ++k)
            d[static_cast<size_t>(k)] = {lengths[k], duplicates[k]};
        return d;
    }

    TempFolder folder;
};

} // namespace engine_test
