// The generator's random numbers: SplitMix64, so that a seed gives the same
// data set on every system and with every standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class GeneratorRandom {
public:
    explicit GeneratorRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; n > 0.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(((Next() >> 32) * n) >> 32); }
    // lo .. hi, both included.
    int32_t Between(int32_t lo, int32_t hi)
    {
        return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo + 1)));
    }
    bool Percent(uint32_t chance) { return Below(100) < chance; }
    template <typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[Below(static_cast<uint32_t>(items.size()))];
    }
    // An index drawn with the given weights.
    size_t Weighted(std::initializer_list<uint32_t> weights)
    {
        uint32_t total = 0;
        for (uint32_t w : weights)
            total += w;
        uint32_t draw = Below(total);
        size_t index = 0;
        for (uint32_t w : weights) {
            if (draw < w)
                return index;
            draw -= w;
            ++index;
        }
        return index - 1;
    }
    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
    }

private:
    uint64_t state_;
};
