// What the record editor remembers of the animal it stored last, so that a
// littermate entered next can take the data a litter shares: the birth date,
// the parents, the registration number up to its litter suffix, the
// reliability code, the country of origin and the breeder lines.
#pragma once

#include "model/calendar_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TDog;

// The part of a registration number that littermates share: in a data set
// whose kennel club is "AKC", a number whose first "/" is its ninth character
// gives its first nine characters (eight, then the slash); any other number,
// and any number of another kennel club, gives nothing.
std::string LittermatePrefix(std::string_view registration, bool akcDataSet);

struct LitterMemory {
  STDate birthDate = kNoDate;
  int32_t sire = 0;
  int32_t dam = 0;
  std::string registrationPrefix;
  uint8_t reliability = 255;
  std::string originCountry;
  std::array<std::string, 4> breeder;

  // Nothing remembered: the next load fills nothing.
  void Clear();
  // From the animal as it was stored.
  void TakeFrom(const TDog& stored);
};
