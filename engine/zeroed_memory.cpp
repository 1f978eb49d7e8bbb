#include "engine/zeroed_memory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kSmallPage = 4096;

size_t RoundUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

void* Map(size_t bytes)
{
    void* const mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return mapped;
}

} // namespace

ZeroedBytes::ZeroedBytes(size_t count, size_t size)
{
    // Room left for rounding up and for the huge page cut off.
    constexpr size_t kLargest = SIZE_MAX - 2 * kHugePage;
    if (size != 0 && count > kLargest / size)
        throw std::bad_alloc();
    const size_t wanted = count * size;
    if (wanted < kHugePage) {
        mapped_ = RoundUp(wanted == 0 ? 1 : wanted, kSmallPage);
        bytes_ = static_cast<uint8_t*>(Map(mapped_));
        return;
    }
    // A huge page must start at a multiple of its size: the mapping is made
    // one huge page longer and cut to the aligned stretch.
    mapped_ = RoundUp(wanted, kHugePage);
    auto* const whole = static_cast<uint8_t*>(Map(mapped_ + kHugePage));
    const auto start = reinterpret_cast<uintptr_t>(whole);
    auto* const aligned = reinterpret_cast<uint8_t*>(RoundUp(start, kHugePage));
    const auto head = static_cast<size_t>(aligned - whole);
    if (head != 0)
        ::munmap(whole, head);
    ::munmap(aligned + mapped_, kHugePage - head);
    bytes_ = aligned;
    // Only a hint: without huge pages the room is made of small ones.
    ::madvise(bytes_, mapped_, MADV_HUGEPAGE);
}

ZeroedBytes::~ZeroedBytes()
{
    Release();
}

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), mapped_(std::exchange(other.mapped_, 0))
{
}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept
{
    if (this != &other) {
        Release();
        bytes_ = std::exchange(other.bytes_, nullptr);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void ZeroedBytes::Release()
{
    if (bytes_)
        ::munmap(bytes_, mapped_);
    bytes_ = nullptr;
    mapped_ = 0;
}
