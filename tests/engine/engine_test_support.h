// Shared fixtures of the engine tests: a private temporary folder and an
// engine initialised afresh for each test.
#pragma once

#include "engine/isam.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine_test {

class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& root = std::filesystem::temp_directory_path())
    {
        std::string pattern = (root / "stirpex-XXXXXX").string();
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

// A dialog file that holds no journal: one byte, or the journal's end mark
// (2000) at offset 1 with nothing but zeros after it, as a single-user
// fileblock leaves its emptied journal.
inline bool JournalEmpty(const std::vector<uint8_t>& dialog)
{
    if (dialog.size() == 1)
        return true;
    return dialog.size() >= 3 && dialog[1] == 0xD0 && dialog[2] == 0x07 &&
           std::all_of(dialog.begin() + 3, dialog.end(), [](uint8_t b) { return b == 0; });
}

inline int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                                (static_cast<uint32_t>(bytes[offset + 3]) << 24));
}

// The data, index and dialog files of the set `name` as they are now, to be
// put back as they were: a file that was not there goes again.
class SetFilesSnapshot {
public:
    explicit SetFilesSnapshot(const std::string& name)
    {
        for (const char* extension : {".DAT", ".IX", ".DIA"}) {
            const std::string path = name + extension;
            files_.emplace_back(path, std::filesystem::exists(path) ? std::optional(ReadBytes(path)) : std::nullopt);
        }
    }

    void Restore() const
    {
        for (const auto& [path, bytes] : files_) {
            if (!bytes) {
                std::filesystem::remove(path);
                continue;
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::vector<uint8_t>>>> files_;
};

// Runs `body` in a child process (another workstation, or one that dies on
// the way); its exit code, or -1 when it did not exit.
template <typename Body>
int InChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another workstation in a process of its own: it runs `hold` (opening the
// set, say), reports whether that worked, and keeps what it holds until the
// object is destroyed; given `work`, it runs that over and over meanwhile
// (storing animals, say).
class OtherProcess {
public:
    template <typename Hold>
    explicit OtherProcess(Hold hold) : OtherProcess(hold, nullptr)
    {
    }

    template <typename Hold, typename Work>
    OtherProcess(Hold hold, Work work)
    {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            const char held = hold() ? 'y' : 'n';
            if (::write(ready[1], &held, 1) == 1) {
                if constexpr (std::is_null_pointer_v<Work>) {
                    char ignored = 0;
                    while (::read(done[0], &ignored, 1) < 0 && errno == EINTR) {}
                } else {
                    while (!Released(done[0]))
                        work();
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        char held = 'n';
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
        done_ = done[1];
    }
    ~OtherProcess()
    {
        if (pid_ <= 0)
            return;
        ::close(done_);
        ::waitpid(pid_, nullptr, 0);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    bool Held() const { return held_; }

private:
    // The parent closed its end of the pipe (or wrote to it).
    static bool Released(int pipe)
    {
        pollfd poll{pipe, POLLIN, 0};
        return ::poll(&poll, 1, 0) != 0;
    }

    pid_t pid_ = -1;
    int done_ = -1;
    bool held_ = false;
};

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

    // Opens the set as a workstation of the network would, in a child
    // process with an engine of its own.
    static bool OpenAsAnotherWorkstation(const std::string& name)
    {
        UnloadIsamEngine();
        Fileblock* fb = nullptr;
        if (InitIsamEngine(2, 16) == 16)
            OpenFileblock(fb, name, false, false, false, true);
        return fb != nullptr;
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
