/*
 * Takes a draft's descriptions into a list of its own, trims texts before they are added or looked
 * up, and changes the draft only in StoreInto.
 */
#include "app/breed_setup/descriptions_editor.h"

#include "model/comma_text.h"
#include "model/sorted_text_list.h"
#include "model/text_basics.h"

DescriptionsEditor::DescriptionsEditor(const BreedSettings& draft)
{
    for (int32_t i = 0; i < draft.GetDescriptionCount(); ++i)
        items_.push_back(draft.GetDescription(i));
}

bool DescriptionsEditor::Add(std::string_view text)
{
    const std::string_view description = TrimText(text);
    return !description.empty() && AddSortedText(items_, description);
}

bool DescriptionsEditor::Delete(std::string_view text)
{
    return RemoveSortedText(items_, TrimText(text));
}

bool DescriptionsEditor::StoreInto(BreedSettings& draft) const
{
    const std::string list = CommaText(items_);
    // Compared before the store below, which replaces the very text the answer depends on.
    const bool changed = list != draft.GetDescriptionText();
    draft.SetDescriptionText(list);
    return changed;
}
