#include "app/record_editor/litter_memory.h"

#include "model/dog.h"

namespace {

constexpr std::size_t kLitterSuffixSlash = 8;  // the ninth character, counted from 0

}  // namespace

std::string LittermatePrefix(std::string_view registration, bool akcDataSet) {
  if (!akcDataSet || registration.find('/') != kLitterSuffixSlash) return {};
  return std::string(registration.substr(0, kLitterSuffixSlash + 1));
}

void LitterMemory::Clear() { *this = LitterMemory{}; }

void LitterMemory::TakeFrom(const TDog& stored) {
  registrationPrefix = LittermatePrefix(stored.GetAKC(), !stored.DataSet().IsAKCChanged());
  reliability = stored.GetReliability();
  birthDate = stored.GetBirthDate();
  sire = stored.GetSire();
  dam = stored.GetDam();
  originCountry = stored.GetICountry();
  for (std::size_t line = 0; line < breeder.size(); ++line) {
    breeder[line] = stored.GetBreeder(static_cast<int32_t>(line) + 1);
  }
}
