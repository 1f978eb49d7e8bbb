/*
 * Draws integers through a replaceable function, by default from one shared generator that repeats
 * its sequence on every run until seeded.
 */
#include "engine/random_source.h"

#include <chrono>
#include <random>

namespace {
std::minstd_rand generator;

int32_t RealRandom(int32_t low, int32_t high)
{
    // Both bounds can be drawn; low must not exceed high.
    return std::uniform_int_distribution<int32_t>(low, high)(generator);
}

IsamRandomFunction randomFunction = RealRandom;
} // namespace

int32_t IsamRandom(int32_t low, int32_t high)
{
    return randomFunction(low, high);
}

void SeedIsamRandom()
{
    generator.seed(
        static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void SetIsamRandomFunction(IsamRandomFunction function)
{
    // Null brings back the default generator.
    randomFunction = function ? function : RealRandom;
}
