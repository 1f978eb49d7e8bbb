/*
 * Gives a fuzz target a closed world to run in: input bytes are taken apart by a bounded reader,
 * files live in a temporary folder, and the engine's process-wide hooks are pointed at that
 * folder. Those hooks and `watchedFolder` are globals, so only one QuietModel may live at a time,
 * and its folder must outlive it. FuzzDataSet ties these together: it fills a data set once, then
 * reopens it for each input.
 */
#include "tests/fuzz/fuzz_support.h"

#include "engine/file_faults.h"
#include "engine/isam.h"
#include "engine/random_source.h"
#include "engine/wait_source.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

void NoSleep(int32_t) {}

// Ignores the upper bound, so that a replayed input takes the same path.
int32_t LowestNumber(int32_t low, int32_t)
{
    return low;
}

// The folder the engine may write in while a QuietModel lives.
const FuzzFolder* watchedFolder = nullptr;

// Only write events are judged. A relative name counts as outside, since Holds compares against
// the folder's full path.
void CheckWriteInsideFolder(FileEvent event, const std::string& name, int64_t, int64_t)
{
    if (event == FileEvent::Write && watchedFolder && !watchedFolder->Holds(name)) {
        std::fprintf(stderr, "The engine wrote outside its folder: %s\n", name.c_str());
        std::abort();
    }
}

} // namespace

FuzzFolder::FuzzFolder()
{
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "stirpex-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

FuzzFolder::~FuzzFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string FuzzFolder::File(std::string_view name) const
{
    return path_ + "/" + std::string(name);
}

void FuzzFolder::Write(std::string_view name, std::span<const uint8_t> bytes) const
{
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FuzzFolder::Write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzFolder::Read(std::string_view name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool FuzzFolder::Holds(std::string_view path) const
{
    // Resolves ".." by text alone, so the file need not exist; symbolic links are not followed.
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    const std::string text = normal.string();
    // The slash test rejects siblings: for folder /tmp/a, /tmp/ab/x fails, and so does
    // /tmp/a/../b, which becomes /tmp/b.
    return text.size() > path_.size() + 1 && text.compare(0, path_.size(), path_) == 0 && text[path_.size()] == '/';
}

uint8_t FuzzInput::Byte()
{
    return at_ < size_ ? data_[at_++] : 0;
}

uint32_t FuzzInput::Number()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(Byte()) << shift;
    return value;
}

std::span<const uint8_t> FuzzInput::Bytes(size_t count)
{
    // Clamping keeps `at_` at or below `size_`, so Left() cannot wrap around.
    const size_t taken = std::min(count, Left());
    const std::span<const uint8_t> bytes(data_ + at_, taken);
    at_ += taken;
    return bytes;
}

std::optional<std::span<const uint8_t>> FuzzInput::Part()
{
    if (Left() < 4) {
        // Drops the stray bytes, so a loop over parts ends here.
        at_ = size_;
        return std::nullopt;
    }
    // The length is consumed first: a length of 10 with 3 bytes left gives those 3.
    return Bytes(Number());
}

void AppendPart(std::string& input, std::string_view bytes)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8)
        input.push_back(static_cast<char>((length >> shift) & 0xFF));
    input.append(bytes);
}

QuietModel::QuietModel(const FuzzFolder& folder)
{
    UnloadIsamEngine();
    SetIsamSleepFunction(NoSleep);
    SetIsamRandomFunction(LowestNumber);
    ProgramFolder = folder.Path() + "/";
    ShippedFilesFolder = ProgramFolder;
    TempFolder = ProgramFolder;
    SetSystemDateLocale(DateLocale{});
    SetModelMessageSink([this](const ModelMessage&) { ++messages_; });
    SetFatalErrorHandler([this] { programEnded_ = true; });
    watchedFolder = &folder;
    SetFileEventWatcher(CheckWriteInsideFolder);
}

QuietModel::~QuietModel()
{
    // Unloads while the watcher is still set, so a write made here is checked too. The handlers
    // capture `this` and must be cleared before the object goes.
    UnloadIsamEngine();
    SetFileEventWatcher(nullptr);
    watchedFolder = nullptr;
    SetModelMessageSink(nullptr);
    SetFatalErrorHandler(nullptr);
}

// `folder_` is declared before `model_`, so it is built first and destroyed last.
FuzzDataSet::FuzzDataSet(const std::function<int32_t(Breed_File&)>& fill) : model_(folder_), name_(folder_.File("Fuzz"))
{
    std::unique_ptr<Breed_File> file = Open();
    animal_ = fill(*file);
    CloseBreedFile(file);
}

std::unique_ptr<Breed_File> FuzzDataSet::Open() const
{
    std::unique_ptr<Breed_File> file = Breed_File::Init(name_, false, false);
    if (!file)
        std::abort();
    return file;
}
