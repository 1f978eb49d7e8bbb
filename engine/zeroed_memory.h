// A large room of zero bytes mapped from the system, in huge pages where the
// system offers them: fresh pages are zeros already, and on some machines
// the first touch of each small page costs more than the work done in it.
#pragma once

#include <cstddef>
#include <cstdint>

class ZeroedBytes {
public:
    ZeroedBytes() = default;
    // `count` rooms of `size` bytes; throws std::bad_alloc without the memory.
    ZeroedBytes(size_t count, size_t size);
    ~ZeroedBytes();
    ZeroedBytes(ZeroedBytes&& other) noexcept;
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    uint8_t* get() const { return bytes_; }

private:
    void Release();

    uint8_t* bytes_ = nullptr;
    size_t mapped_ = 0;
};
