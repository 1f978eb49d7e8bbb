// The kennel a name belongs to is the first node, in tree order, whose text
// occurs in it: the matcher must agree with looking at every node in turn.
#include "reports/kennel_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every node in turn, as the rule says.
size_t FirstByScan(const KennelNodes& nodes, const std::string& name)
{
    for (size_t node = 0; node < nodes.size(); ++node) {
        if (!nodes[node].text.empty() && name.find(nodes[node].text) != std::string::npos)
            return node;
    }
    return nodes.size();
}

TEST(KennelMatcher, TheFirstNodeInTreeOrderWhoseTextOccursInTheName)
{
    const KennelNodes tree{{"Stonegate", 0}, {"Of Stonegate", 1}, {"", 0},   {"Fox", 0},   {"Foxhill", 1},
                           {"x", 0},         {"Amberlea", 0},     {"ea", 0}, {"\xe9t", 0}, {"Fox", 0}};
    const struct {
        const char* name;
        size_t node;
    } cases[] = {
        {"Of Stonegate Cid", 0},   // an earlier node matching later in the name
        {"Foxhill Ace", 3},        // the shorter text of an earlier node
        {"Lynx", 5},               // a text of one byte, at the end
        {"Amberlea Fay", 6},       // before a later text that also occurs
        {"Clea", 7},               // two bytes at the very end
        {"Ch \xe9toile", 8},       // bytes above 127
        {"FOX AND STONEGATE", 10}, // letter case counts: no node
        {"", 10},                  // no name
        {"Amberle", 10},           // a text longer than what is left
    };
    const KennelMatcher matcher(tree);
    for (const auto& c : cases) {
        EXPECT_EQ(matcher.FirstIn(c.name), c.node) << c.name;
        EXPECT_EQ(FirstByScan(tree, c.name), c.node) << c.name << " (the rule itself)";
    }
    EXPECT_EQ(KennelMatcher(KennelNodes{}).FirstIn("Anything"), 0u);
}

// Many short texts over a small alphabet, so that texts overlap, repeat and
// share their first bytes, against names made of the same letters.
TEST(KennelMatcher, AgreesWithAScanOfEveryNode)
{
    std::mt19937 random(58);
    const auto text = [&](size_t most) {
        std::string made(1 + random() % most, ' ');
        for (char& ch : made)
            ch = "abcA "[random() % 5];
        return made;
    };
    KennelNodes tree;
    for (int node = 0; node < 300; ++node)
        tree.push_back({random() % 10 == 0 ? std::string() : text(4), node % 3 == 0 ? 0 : 1});
    const KennelMatcher matcher(tree);
    for (int name = 0; name < 2000; ++name) {
        const std::string made = text(12);
        ASSERT_EQ(matcher.FirstIn(made), FirstByScan(tree, made)) << made;
    }
}

} // namespace
