/*
 * Configures a breed data set from constant tables and then writes its settings out. Titles are
 * tied together by abbreviation: the display rules here and the careers in
 * tools/synthetic_animal.cpp both name them that way, so a renamed title has to change in all
 * three places. Medical headings and colours pair up with the lists in Texts, from which the
 * animals' details are drawn.
 */
#include "tools/synthetic_breed_setup.h"

#include "model/breed_file.h"
#include "model/setup_file.h"
#include "tools/synthetic_names.h"

namespace {

struct Title {
    const char* abbr;
    const char* name;
    TitlePlace place;
};

// A title's number is its place in this table, from 1 for CH to 25 for ROM, so a row inserted in
// the middle renumbers those after it.
constexpr Title kTitles[] = {
    {"CH", "Champion", PlaceBefore},
    {"GCH", "Grand Champion", PlaceBefore},
    {"CD", "Companion Dog", PlaceAfter},
    {"CDX", "Companion Dog Excellent", PlaceAfter},
    {"UD", "Utility Dog", PlaceAfter},
    {"UDX", "Utility Dog Excellent", PlaceAfter},
    {"OTCH", "Obedience Trial Champion", PlaceBefore},
    {"TD", "Tracking Dog", PlaceAfter},
    {"TDX", "Tracking Dog Excellent", PlaceAfter},
    {"JH", "Junior Hunter", PlaceAfter},
    {"SH", "Senior Hunter", PlaceAfter},
    {"MH", "Master Hunter", PlaceAfter},
    {"FC", "Field Champion", PlaceBefore},
    {"AFC", "Amateur Field Champion", PlaceBefore},
    {"NA", "Novice Agility", PlaceAfter},
    {"OA", "Open Agility", PlaceAfter},
    {"AX", "Agility Excellent", PlaceAfter},
    {"MX", "Master Agility Excellent", PlaceAfter},
    {"MACH", "Master Agility Champion", PlaceBefore},
    {"RN", "Rally Novice", PlaceAfter},
    {"RA", "Rally Advanced", PlaceAfter},
    {"RE", "Rally Excellent", PlaceAfter},
    {"CGC", "Canine Good Citizen", PlaceUnder},
    {"TT", "Temperament Tested", PlaceUnder},
    {"ROM", "Register of Merit", PlaceNever},
};

// The columns are name, abbreviation and place, in the order in which SetUpSyntheticBreed hands
// them over.
constexpr const char* kPhantoms[][3] = {
    {"Dual Champion", "DC", "Before"},
    {"Triple Champion", "TC", "Before"},
    {"Versatile Companion Dog", "VCD", "After"},
};

// DC, VCD and TC are the phantom titles above. The rule for TC takes DC as input and stands after
// the two rules that yield DC.
constexpr const char* kRules[] = {
    "CH,GCH -->> GCH", "CD,CDX -->> CDX", "CDX,UD -->> UD", "UD,UDX -->> UDX",   "TD,TDX -->> TDX",
    "JH,SH -->> SH",   "SH,MH -->> MH",   "NA,OA -->> OA",  "OA,AX -->> AX",     "AX,MX -->> MX",
    "RN,RA -->> RA",   "RA,RE -->> RE",   "FC,AFC -->> FC", "UD,OTCH -->> OTCH", "MX,MACH -->> MACH",
    "TT,CGC -->> CGC", "CH,FC -->> DC",   "GCH,FC -->> DC", "CD,TD,NA -->> VCD", "DC,OTCH -->> TC",
};

// The order must match the rows of clearances in Texts, or eye results would appear under another
// heading.
constexpr const char* kHeadings[] = {"Hips", "Elbows", "Eyes", "Heart", "Thyroid", "DNA"};

} // namespace

void SetUpSyntheticBreed(Breed_File& file)
{
    file.SetBreedFullName("Synthetic Hound");
    file.SetThisCountry("USA");
    file.SetThisKennelClub("AKC");
    file.SetDualReg(true);
    file.SetLitterSeparator(true);
    int number = 1;
    for (const Title& title : kTitles) {
        file.SetUserTitleName(number, title.name);
        file.SetUserTitleAbbr(number, title.abbr);
        // The increment belongs in the last of the three calls, since all of them need the same
        // number.
        file.SetUserTitlePlace(number++, title.place);
    }
    file.SetForeignTitle(1);
    file.SetForeignMax(4);
    file.SetForeignDisplay("For.");
    // The bound comes from the model and not from the table, so kHeadings needs at least
    // kMedicalHeadings entries.
    for (int heading = 1; heading <= kMedicalHeadings; ++heading)
        file.SetMedHeading(heading, kHeadings[heading - 1]);
    for (const std::string& colour : Texts().colours)
        file.AddDescription(colour);
    file.SetPhantomTitleText("");
    file.SetPhantomAbbrText("");
    file.SetPhantomPlaceText("");
    // Each pass adds one entry to all three lists, which keeps a phantom's name, abbreviation and
    // place at the same position.
    for (const auto& phantom : kPhantoms) {
        file.AddPhantomTitle(phantom[0]);
        file.AddPhantomAbbr(phantom[1]);
        file.AddPhantomPlace(phantom[2]);
    }
    file.SetTitleDisplayRulesText("");
    for (const char* rule : kRules)
        file.AddTitleDisplayRule(rule);
    // Comes last, because settings changed after it would not be in what it wrote.
    Write_Setup(file);
}
