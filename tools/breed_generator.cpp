/*
 * Fills a breed data set with made-up animals, generation by generation, and can create the data
 * set first. Founders come one at a time, with parents drawn from animals already stored if there
 * are any; later generations come in litters from pairs chosen among the generations before. Each
 * animal is stored before it can become a parent, so a link refers to an identifier that exists.
 * Random choices come from one seeded source, so the order of the draws is part of the result. An
 * error text in the result stops the loops.
 */
#include "tools/breed_generator.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "model/breed_file.h"
#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "tools/generator_random.h"
#include "tools/synthetic_animal.h"
#include "tools/synthetic_breed_setup.h"
#include "tools/synthetic_names.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace {

constexpr int32_t kAnimalsPerKennel = 25;
// A store that found the data set busy is tried again, as a user would.
constexpr int kStoreAttempts = 20;
// Animals already in the data set that may become parents of founders.
constexpr int32_t kExistingSample = 200;

struct Bred {
    int32_t id = 0;
    STDate birth = kNoDate;
    uint32_t kennel = 0;
};

// The parents are borrowed pointers into the generator's lists, null when unknown. The kennel is
// an index into kennels_.
struct Litter {
    const Bred* sire = nullptr;
    const Bred* dam = nullptr;
    STDate birth = kNoDate;
    uint32_t kennel = 0;
};

class BreedGenerator {
public:
    BreedGenerator(Breed_File& file, const GeneratorOptions& options)
        : file_(file), random_(options.seed), titles_(ReadTitleNumbers(file))
    {
        // 1000 animals give 40 kennels. Fewer than 25 would give 0, so at least one is kept, since
        // each litter needs a kennel.
        const int32_t kennels = std::clamp<int32_t>(options.animals / kAnimalsPerKennel, 1, kKennelsPerSeed);
        for (int32_t k = 0; k < kennels; ++k)
            kennels_.push_back({KennelPrefix(options.seed, static_cast<uint32_t>(k)), random_.Percent(50),
                                PersonName(random_), random_.Pick(Texts().towns)});
    }

    void Run(const GenerationPlan& plan, GeneratorResult& result)
    {
        SampleExisting();
        males_.resize(plan.animals.size());
        females_.resize(plan.animals.size());
        for (size_t g = 0; g < plan.animals.size() && result.error.empty(); ++g) {
            // Filling the list first and shuffling it gives exactly the planned number of males,
            // in random order; drawing each sex separately would only come near it.
            std::vector<char> sexes(static_cast<size_t>(plan.animals[g]), SexLetters[FemaleLetter]);
            std::fill_n(sexes.begin(), plan.males[g], SexLetters[MaleLetter]);
            random_.Shuffle(sexes);
            size_t next = 0;
            while (next < sexes.size() && result.error.empty()) {
                const Litter litter = g == 0 ? Founder() : Mating(g);
                // The last litter is cut to the animals still planned: with 3 left, a litter of 7
                // becomes 3.
                const size_t pups = g == 0 ? 1 : std::min(LitterSize(), sexes.size() - next);
                for (size_t pup = 0; pup < pups && result.error.empty(); ++pup)
                    Whelp(litter, sexes[next++], g, result);
            }
        }
    }

private:
    // Founders take parents from the animals already there, when there are any.
    void SampleExisting()
    {
        const int32_t last = file_.GetNumberOfIDs();
        TDog dog(file_);
        // In an empty data set last is 0 and the loop doesn't run, so no identifier is drawn from
        // an empty range. The same animal may be drawn twice, and identifiers that can't be
        // recalled use up a try, so the sample can be smaller than 200.
        for (int32_t i = 0; i < std::min(last, kExistingSample); ++i) {
            if (!dog.RecallData(random_.Between(1, last)))
                continue;
            const Bred animal{dog.GetPermID(), dog.GetBirthDate(),
                              random_.Below(static_cast<uint32_t>(kennels_.size()))};
            if (dog.GetSex() == SexLetters[MaleLetter])
                existingMales_.push_back(animal);
            else if (dog.GetSex() == SexLetters[FemaleLetter])
                existingFemales_.push_back(animal);
        }
    }

    Litter Founder()
    {
        Litter litter;
        litter.kennel = random_.Below(static_cast<uint32_t>(kennels_.size()));
        // The list is tested before the draw, so an empty one is not picked from and uses up no
        // random number.
        if (!existingMales_.empty() && random_.Percent(60))
            litter.sire = &random_.Pick(existingMales_);
        if (!existingFemales_.empty() && random_.Percent(60))
            litter.dam = &random_.Pick(existingFemales_);
        // Without parents, the birth falls within 4000 days, about eleven years, from the start of
        // 1955.
        litter.birth = litter.sire || litter.dam ? BirthAfterParents(litter)
                                                 : EncodeDayNumber(1, 1, 1955, 0) + random_.Between(0, 4000);
        return litter;
    }

    // The dam is of the generation before, and so is the sire unless he is
    // a generation older still; never are both unknown, and the one known
    // parent is then of the generation before.
    Litter Mating(size_t generation)
    {
        Litter litter;
        const bool sireUnknown = random_.Percent(4);
        // The dam can be unknown only when the sire is known, so the pair is never wholly unknown.
        // That happens in 3% of the remaining 96%, about 2.9% of matings.
        const bool damUnknown = !sireUnknown && random_.Percent(3);
        if (!damUnknown)
            litter.dam = &random_.Pick(females_[generation - 1]);
        if (!sireUnknown) {
            // An older sire needs a known dam, who then keeps the litter in its planned
            // generation. He also needs generation 2 or later, because the index two back would
            // otherwise fall before the first list.
            const bool older = litter.dam && generation >= 2 && random_.Percent(20);
            litter.sire = &PopularSire(males_[generation - (older ? 2 : 1)]);
        }
        const Bred* breeder = litter.dam ? litter.dam : litter.sire;
        litter.kennel = random_.Percent(70) ? breeder->kennel : random_.Below(static_cast<uint32_t>(kennels_.size()));
        litter.birth = BirthAfterParents(litter);
        return litter;
    }

    // A few dogs of each generation sire a large share of its litters.
    const Bred& PopularSire(const std::vector<Bred>& males)
    {
        // The favoured dogs are the first twentieth of the list, at least one: 5 of 100 males.
        // They get 40% of the choices to themselves and a share of the rest.
        const size_t popular = std::max<size_t>(1, males.size() / 20);
        return random_.Percent(40) ? males[random_.Below(static_cast<uint32_t>(popular))] : random_.Pick(males);
    }

    STDate BirthAfterParents(const Litter& litter)
    {
        // Starts at 1955 so that parents without a birth date still give a usable one. The younger
        // parent counts: both were born at least 450 days before the litter.
        STDate parents = EncodeDayNumber(1, 1, 1955, 0);
        for (const Bred* parent : {litter.sire, litter.dam}) {
            if (parent && parent->birth != kNoDate)
                parents = std::max(parents, parent->birth);
        }
        return parents + random_.Between(450, 1460);
    }

    // The weights add up to 100, so they read as percentages for one to nine pups; the 1 turns the
    // index into a size.
    size_t LitterSize() { return random_.Weighted({4, 6, 10, 14, 16, 16, 14, 11, 9}) + 1; }

    // Makes, stores and remembers one pup. The pup joins its generation's list after it is stored,
    // because its identifier exists only then. A failed store leaves the error in the result, and
    // the loops in Run stop on it.
    void Whelp(const Litter& litter, char sex, size_t generation, GeneratorResult& result)
    {
        const Kennel& kennel = kennels_[litter.kennel];
        TDog dog(file_);
        dog.SetName(UniqueName(kennel));
        dog.SetSex(sex);
        dog.SetSire(litter.sire ? litter.sire->id : 0);
        dog.SetDam(litter.dam ? litter.dam->id : 0);
        dog.SetBirthDate(litter.birth);
        FillSyntheticDetails(dog, kennel, titles_, random_);
        std::string alias = random_.Percent(3) ? dog.GetName() + " (" + random_.Pick(Texts().countries) + ")" : "";
        if (alias.size() > kRecordNameLength) // no name record holds it
            alias.clear();
        if (!Store(dog, alias)) {
            result.error = "could not store " + dog.GetName();
            return;
        }
        result.identifiers.push_back(dog.GetPermID());
        auto& bred = sex == SexLetters[MaleLetter] ? males_[generation] : females_[generation];
        bred.push_back({dog.GetPermID(), litter.birth, litter.kennel});
    }

    std::string UniqueName(const Kennel& kennel)
    {
        const std::string drawn = RegisteredName(kennel.prefix, kennel.possessive, random_);
        std::string name = drawn;
        // The key check catches names this run has already used, also those that differ but give
        // the same index key; the lookup then catches names stored by others. A suffix is added to
        // the drawn name, not to the last try, so suffixes don't pile up.
        for (int32_t n = 2;
             !usedKeys_.insert(String_To_KeyStr(name, file_.GetIndexVersion())).second || file_.IsAnimalInData(name);
             ++n)
            name = drawn + RepeatSuffix(n);
        return name;
    }

    // Stores the animal with its alias, if any; true once both are stored.
    bool Store(TDog& dog, const std::string& alias)
    {
        if (!alias.empty())
            dog.AddAlias(alias);
        // Having an identifier isn't enough when there is an alias: the animal may be stored and
        // the alias still missing.
        for (int attempt = 0; attempt < kStoreAttempts; ++attempt) {
            dog.StoreData();
            if (dog.GetPermID() > 0 && (alias.empty() || dog.IsAlias(alias)))
                return true;
            // Reached with an identifier only if the alias is missing, so it is added again before
            // the next store.
            if (dog.GetPermID() > 0)
                dog.AddAlias(alias);
            // The wait grows from 10 to 200 milliseconds, 2.1 seconds in all over 20 failed tries,
            // giving other users time to finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * (attempt + 1)));
        }
        return false;
    }

    Breed_File& file_;
    GeneratorRandom random_;
    TitleNumbers titles_;
    std::vector<Kennel> kennels_;
    std::vector<Bred> existingMales_;
    std::vector<Bred> existingFemales_;
    // By generation; parents point into them, so each is filled only while
    // its own generation is made.
    std::vector<std::vector<Bred>> males_;
    std::vector<std::vector<Bred>> females_;
    std::set<std::string> usedKeys_;
};

} // namespace

// An exception becomes the error text. The result is filled while the run goes on, so the plan and
// the identifiers stored before a failure are still returned.
GeneratorResult GenerateAnimals(Breed_File& file, const GeneratorOptions& options)
{
    GeneratorResult result;
    result.plan = PlanGenerations(options.animals, options.generations);
    try {
        BreedGenerator(file, options).Run(result.plan, result);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

GeneratorResult GenerateBreedDataSet(const std::string& base, const GeneratorOptions& options)
{
    GeneratorResult result;
    try {
        // Must be asked before Init: once the data set has been opened its file is there, and a
        // new one could no longer be told from an old one that is already set up.
        const bool exists = std::filesystem::exists(ResolveFileName(WithExtension(base, kDataExtension)));
        std::unique_ptr<Breed_File> file = Breed_File::Init(base, false, false);
        if (!file) {
            result.error = "cannot open " + base;
            return result;
        }
        if (!exists)
            SetUpSyntheticBreed(*file);
        // The data set is closed after this even when the result carries an error.
        result = GenerateAnimals(*file, options);
        CloseBreedFile(file);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}
