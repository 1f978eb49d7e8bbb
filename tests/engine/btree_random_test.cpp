// Thousands of random key changes and cursor steps on several indexes at
// once, each checked against an ordered set of (key, reference), with the
// fileblock closed and opened again between the phases.
#include "engine/error_codes.h"
#include "index_fixture.h"

#include <climits>
#include <iterator>
#include <optional>
#include <random>
#include <set>

namespace {

using Item = std::pair<std::string, int32_t>;

// One index as the test expects it to be, with where its cursor stands.
struct ModelIndex {
    IndexShape shape;
    // std::string compares bytes as unsigned and puts a shorter key before a longer one that
    // begins with it, so the set's order can stand for that of the index.
    std::set<Item> items;
    // A copy of the item rather than an iterator, so it stays usable after the item is deleted;
    // After and Before then work from where it used to be.
    std::optional<Item> cursor; // none: before the first or after the last item

    // Without duplicates the reference plays no part in the order.
    Item Low(const Item& item) const { return shape.duplicates ? item : Item{item.first, INT32_MIN}; }
    Item High(const Item& item) const { return shape.duplicates ? item : Item{item.first, INT32_MAX}; }

    // With duplicates Low and High are the item itself, so only the exact pair matches. Without
    // them they span all references, so an item with the same key matches whatever its reference.
    std::set<Item>::const_iterator Equal(const Item& item) const
    {
        auto it = items.lower_bound(Low(item));
        return it != items.end() && *it <= High(item) ? it : items.end();
    }
    std::optional<Item> After(const Item& item) const
    {
        // Searching from High skips the item itself if it is there and still gives the right
        // neighbour if it is not.
        auto it = items.upper_bound(High(item));
        return it == items.end() ? std::nullopt : std::optional<Item>(*it);
    }
    std::optional<Item> Before(const Item& item) const
    {
        auto it = items.lower_bound(Low(item));
        return it == items.begin() ? std::nullopt : std::optional<Item>(*std::prev(it));
    }
};

struct RandomCase {
    const char* name;
    int32_t buffers;
    uint16_t itemsPerPage; // 0: as created (62)
};

class BtreeRandomTest : public IndexFixture, public ::testing::WithParamInterface<RandomCase> {
protected:
    std::string RandomKey(const IndexShape& shape)
    {
        // Few distinct bytes, so keys share prefixes; 0 and 0xFF test the unsigned order.
        static const char bytes[] = {'\0', '\x01', 'A', 'B', '\x7F', '\x80', '\xFF'};
        const int longest = shape.keyLength == 40 ? 44 : shape.keyLength; // longer keys are cut
        // Up to three bytes out of seven values give 1 + 7 + 49 + 343 = 400 keys, and a quarter of
        // the draws are the empty key, so equal keys with different references come up often.
        std::uniform_int_distribution<int> length(0, shape.duplicates ? 3 : longest);
        std::uniform_int_distribution<int> pick(0, sizeof bytes - 1);
        std::string key(static_cast<size_t>(length(random)), '\0');
        for (char& c : key)
            c = bytes[pick(random)];
        return key;
    }

    // The small range makes the same pair come up again, which the refused adds and the deletes of
    // present items depend on.
    int32_t RandomReference() { return std::uniform_int_distribution<int32_t>(1, 40)(random); }

    static std::string Cut(const std::string& key) { return key.substr(0, 40); }

    // Checks the call's outcome: the expected item, or the expected code.
    void ExpectOutcome(const std::optional<Item>& expected, int32_t absentCode, int32_t reference,
                       const std::string& key, const char* what)
    {
        // On success both key and reference must match; on failure only the code is compared. A
        // failed assertion leaves just this function, so the callers carry on until the test's
        // loop checks for it.
        if (expected) {
            ASSERT_TRUE(IsamOkFlag) << what << " " << IsamErrorCode << " at step " << step;
            ASSERT_EQ(Item(key, reference), *expected) << what << " at step " << step;
        } else {
            ASSERT_EQ(IsamErrorCode, absentCode) << what << " at step " << step;
        }
    }

    void RandomStep(int index, int addPercent, int deletePercent)
    {
        ModelIndex& model = models[static_cast<size_t>(index - 1)];
        // The roll splits 0..99 into add, delete and cursor step: with 35 and 35, rolls 0..34 add,
        // 35..69 delete and 70..99 move the cursor.
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        // The braces fix the order of evaluation, so the key is drawn before the reference and the
        // sequence of random numbers does not depend on the compiler.
        const Item probe{Cut(RandomKey(model.shape)), RandomReference()};
        if (roll < addPercent) {
            // Worked out before the call, as the model must still show the index as it was.
            // Without duplicates a key held under another reference counts as present.
            const bool present = model.Equal(probe) != model.items.end();
            AddKey(fb, index, probe.second, probe.first);
            ASSERT_EQ(IsamErrorCode, present ? isamerr::DuplicateKey : 0) << "add at step " << step;
            if (!present)
                model.items.insert(probe);
        } else if (roll < addPercent + deletePercent) {
            // Mostly an item that is there.
            Item victim = probe;
            // The first item at or after the probe is taken unless the roll is a multiple of 4;
            // those rolls, and probes past the last item, keep the random pair and so also test
            // deleting what is absent.
            auto near = model.items.lower_bound(probe);
            if (near != model.items.end() && roll % 4 != 0)
                victim = *near;
            const auto equal = model.Equal(victim);
            DeleteKey(fb, index, victim.second, victim.first);
            ASSERT_EQ(IsamErrorCode, equal != model.items.end() ? 0 : isamerr::KeyToDeleteNotFound)
                << "delete at step " << step;
            // Erases the item the model found, not the victim: without duplicates the two may
            // differ in their reference, and the index deletes by key alone.
            if (equal != model.items.end())
                model.items.erase(equal);
        } else {
            CursorStep(model, index, probe);
        }
    }

    void CursorStep(ModelIndex& model, int index, const Item& probe)
    {
        // The step gets back the item returned last, because the index may need it to find its
        // place again after a change.
        int32_t reference = model.cursor ? model.cursor->second : 0;
        std::string key = model.cursor ? model.cursor->first : std::string();
        std::optional<Item> expected;
        Item searched = probe;
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
        case 1:
            // Without a cursor a step forward starts at the first item, and one backward at the
            // last.
            expected = model.cursor ? model.After(*model.cursor)
                                    : (model.items.empty() ? std::nullopt : std::optional<Item>(*model.items.begin()));
            NextKey(fb, index, reference, key);
            ExpectOutcome(expected, isamerr::NoNextKey, reference, key, "next");
            // A step past the end clears the cursor, so the following step wraps round instead of
            // failing again.
            model.cursor = expected;
            return;
        case 2:
        case 3:
            expected = model.cursor ? model.Before(*model.cursor)
                                    : (model.items.empty() ? std::nullopt : std::optional<Item>(*model.items.rbegin()));
            PrevKey(fb, index, reference, key);
            ExpectOutcome(expected, isamerr::NoPrevKey, reference, key, "prev");
            model.cursor = expected;
            return;
        case 4: {
            // The first item whose key is not below the probe's.
            auto it = model.items.lower_bound({probe.first, INT32_MIN});
            expected = it == model.items.end() ? std::nullopt : std::optional<Item>(*it);
            // SearchKey is given no reference to look for. It fails only when the whole set lies
            // below the key, and the cursor then rests on the last item, or nowhere in an empty
            // index.
            searched.second = 0;
            key = probe.first;
            SearchKey(fb, index, reference, key);
            ExpectOutcome(expected, isamerr::NoKeyAtOrAbove, reference, key, "search");
            break;
        }
        default: {
            const int direction = std::uniform_int_distribution<int>(-1, 1)(random);
            const auto equal = model.Equal(probe);
            // The direction counts only when the pair is absent: 1 asks for the next greater item,
            // -1 for the next smaller, and 0 accepts nothing but the pair itself.
            if (equal != model.items.end())
                expected = *equal;
            else if (direction > 0)
                expected = model.After(probe);
            else if (direction < 0)
                expected = model.Before(probe);
            reference = probe.second;
            key = probe.first;
            FindKeyAndRef(fb, index, reference, key, direction);
            const int32_t absent = direction > 0   ? isamerr::NoNextKey
                                   : direction < 0 ? isamerr::NoPrevKey
                                                   : isamerr::NoKeyAndReference;
            ExpectOutcome(expected, absent, reference, key, "find");
            break;
        }
        }
        // A search that found nothing leaves the cursor at the greatest smaller item.
        model.cursor = expected ? expected : model.Before(searched);
    }

    // Walks each index from its first item to its last, after opening the
    // fileblock again.
    void ExpectSameItems()
    {
        Reopen();
        for (int index = 1; index <= static_cast<int>(models.size()); ++index) {
            ModelIndex& model = models[static_cast<size_t>(index - 1)];
            ExpectSound(index);
            ASSERT_EQ(KeysInIndex(fb, index), static_cast<int32_t>(model.items.size()));
            std::vector<Item> walked;
            int32_t reference = 0;
            std::string key;
            // Reopening has dropped the cursor, so the first step gives the first item. The loop
            // ends on any failure, which is why the code is checked afterwards: a damaged page
            // must not pass for the end.
            for (NextKey(fb, index, reference, key); IsamOkFlag; NextKey(fb, index, reference, key))
                walked.emplace_back(key, reference);
            ASSERT_EQ(IsamErrorCode, isamerr::NoNextKey);
            ASSERT_EQ(walked, std::vector<Item>(model.items.begin(), model.items.end())) << "index " << index;
            // The walk has run off the end, so the real cursor stands nowhere either.
            model.cursor.reset();
        }
    }

    // The seed is fixed so that a failure comes back at the same step on the next run.
    std::mt19937 random{20240611};
    std::vector<ModelIndex> models;
    int step = 0;
};

TEST_P(BtreeRandomTest, MatchesAnOrderedSetThroughChangesAndReopening)
{
    const std::vector<IndexShape> indexes{{6, false}, {4, true}, {12, true}, {40, false}};
    Make(indexes, 32, GetParam().buffers);
    // Set while the indexes are still empty, so that no page has been filled under the other
    // limit.
    if (GetParam().itemsPerPage != 0)
        SetItemsPerPage(GetParam().itemsPerPage);
    // The models must follow the order of the indexes, as index n is checked against models[n -
    // 1].
    for (const IndexShape& shape : indexes)
        models.push_back({shape, {}, std::nullopt});

    // Grow, churn, then shrink to almost nothing.
    const struct {
        // The first phase tries about 12000 adds against 750 deletes, the second as many of one as
        // of the other, and the last turns the first round.
        int steps;
        int addPercent;
        int deletePercent;
    } phases[] = {{15000, 80, 5}, {6000, 35, 35}, {15000, 5, 80}};
    for (const auto& phase : phases) {
        // The step number runs on over the phases, so 15000 in a message is the first step of the
        // second phase.
        for (int i = 0; i < phase.steps; ++i, ++step) {
            const int index = std::uniform_int_distribution<int>(1, 3)(random);
            RandomStep(index, phase.addPercent, phase.deletePercent);
            // A fatal failure returns only from the function it happens in. Without this check the
            // loop would go on with a model that no longer matches the index.
            if (HasFatalFailure())
                return;
        }
        ExpectSameItems();
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BtreeRandomTest,
                         ::testing::Values(RandomCase{"Cache200", 200, 0}, RandomCase{"Cache8", 8, 0},
                                           RandomCase{"Cache8FourItemsPerPage", 8, 4},
                                           RandomCase{"Cache8FiveItemsPerPage", 8, 5}),
                         NameOfCase());

} // namespace
