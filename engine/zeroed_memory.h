// A large room of zero bytes from calloc: fresh pages from the system are
// zeros already, so the memory is touched only as it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

using ZeroedBytes = std::unique_ptr<uint8_t[], decltype(&std::free)>;

// `count` rooms of `size` bytes; throws std::bad_alloc without the memory.
inline ZeroedBytes AllocateZeroed(size_t count, size_t size)
{
    ZeroedBytes bytes(static_cast<uint8_t*>(std::calloc(count, size)), &std::free);
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}
