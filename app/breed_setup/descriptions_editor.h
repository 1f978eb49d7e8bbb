// What the default descriptions dialog works on, without its window: the
// descriptions of a set-up draft, kept sorted and free of duplicates with
// letter case ignored, as the data set keeps them.
#pragma once

#include "model/breed_settings.h"

#include <string>
#include <string_view>
#include <vector>

class DescriptionsEditor {
public:
    explicit DescriptionsEditor(const BreedSettings& draft);

    const std::vector<std::string>& Items() const { return items_; }
    // A text without blanks at its ends joins the list unless it is empty or
    // the list holds it already. True when it was added.
    bool Add(std::string_view text);
    // True when the list held the text and it was removed.
    bool Delete(std::string_view text);

    // Stores the list into `draft`; true when it differs from what it held.
    bool StoreInto(BreedSettings& draft) const;

private:
    std::vector<std::string> items_;
};
