/*
 * Edits a private copy of the draft's descriptions; the draft itself changes only in StoreInto.
 */
#include "app/descriptions_editor.h"

#include "model/comma_text.h"
#include "model/text_basics.h"

#include <algorithm>

DescriptionsEditor::DescriptionsEditor(const BreedSettings& draft) {
  for (int32_t i = 0; i < draft.GetDescriptionCount(); ++i) items_.push_back(draft.GetDescription(i));
}

// The binary search needs items_ sorted without regard to case, an order the draft must supply and
// each insertion keeps. With Black and Tan listed, " brindle " is trimmed and goes between them,
// while TAN is refused.
bool DescriptionsEditor::Add(std::string_view text) {
  const std::string_view description = TrimText(text);
  const auto at = std::lower_bound(items_.begin(), items_.end(), description,
                                   [](const std::string& a, std::string_view b) { return CompareTextIgnoringCase(a, b) < 0; });
  if (description.empty() || (at != items_.end() && SameText(*at, description))) return false;
  items_.emplace(at, description);
  return true;
}

bool DescriptionsEditor::Delete(std::string_view text) {
  const std::string_view description = TrimText(text);
  const auto at = std::find_if(items_.begin(), items_.end(),
                               [&](const std::string& item) { return SameText(item, description); });
  if (at == items_.end()) return false;
  items_.erase(at);
  return true;
}

bool DescriptionsEditor::StoreInto(BreedSettings& draft) const {
  const std::string list = CommaText(items_);
  // Compared before the draft's own text is overwritten.
  const bool changed = list != draft.GetDescriptionText();
  draft.SetDescriptionText(list);
  return changed;
}
