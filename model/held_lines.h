// Lines made in one order and written in another: a walk in database order
// makes each animal's lines, which are written in name order at the end
// (WalkAnimalsPlaced). The lines are held in blocks that are filled and
// never grown, since moving what a growing buffer holds cost more than
// making the lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class HeldLines {
public:
    // The lines added from now on are those of `place`, which had none.
    void Begin(int32_t place);
    // Holds `line`, with the tag of the output it goes to.
    void Add(uint8_t tag, std::string_view line);
    // Hands every line to `write`, place by place in order and each place's
    // in the order added; then holds none.
    void WriteOut(const std::function<void(uint8_t tag, std::string_view line)>& write);
    // Forgets every line.
    void Clear();

private:
    struct Place {
        uint32_t block = 0;
        uint32_t offset = 0;
        uint32_t lines = 0; // none for a place nobody took
    };

    // Each line as its tag, its length (four bytes) and its text; a place's
    // lines go on in the next block where one was full.
    std::vector<std::string> blocks_;
    std::vector<Place> places_;
    Place* current_ = nullptr;
};
