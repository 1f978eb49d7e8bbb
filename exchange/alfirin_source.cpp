#include "exchange/alfirin_source.h"

#include "exchange/exchange_progress.h"
#include "model/dog.h"

bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records) {
  const int32_t last = file.GetNumberOfIDs();
  progress.ShowMeter1("Read Data Set Progress", last);
  TDog dog(file);
  if (settings.sortType == AlfirinSort::DatabaseOrder) {
    for (int32_t identifier = 1; identifier <= last; ++identifier) {
      if (dog.RecallData(identifier)) records.push_back(BuildAlfirinAnimalText(dog, settings));
      if (!progress.SetPosition1(identifier)) return false;
    }
    return true;
  }
  // Each animal by the identifier the walk finds with its name: a recall by
  // name would read a name that begins with "#" as an identifier. No more
  // steps than the index has names, so a damaged index cannot send the walk
  // round for ever.
  const int32_t names = file.GetNumberOfNames();
  int32_t visited = 0;
  int32_t identifier = 0;
  for (std::string name = file.GetCompleteName(0, "", identifier); !name.empty() && visited < names;
       name = file.GetCompleteName(2, name, identifier)) {
    if (dog.RecallData(identifier)) records.push_back(BuildAlfirinAnimalText(dog, settings));
    if (!progress.SetPosition1(++visited)) return false;
  }
  return true;
}
