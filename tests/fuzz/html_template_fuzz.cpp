// A template from outside, as the pedigree window's web page meets it: every
// line expanded for a subject with recorded parents, titles, dates and text
// that needs escaping. Every template line gives exactly one page line.
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/html_template.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A subject whose sire has titles and dates, whose dam's name needs
// escaping, and whose sire's dam is gone.
int32_t FillDataSet(Breed_File& file)
{
    file.SetBreedFullName("Fuzz Hound");
    file.SetThisKennelClub("AKC");
    file.SetThisCountry("USA");
    file.SetMedHeading(1, "Hips & <Elbows>");
    file.SetUserTitleAbbr(1, "CH");
    file.SetUserTitleName(1, "Champion");
    file.SetUserTitleAbbr(2, "MACH");
    file.SetUserTitlePlace(2, 1);
    TDog gone(file);
    gone.SetName("Gone Granddam");
    gone.StoreData();
    const int32_t goneId = gone.GetPermID();
    gone.DeleteData();
    TDog sire(file);
    sire.SetName("Sire \"Quoted\" One");
    sire.SetSex('D');
    sire.SetDam(goneId);
    sire.SetTitleDate(1, 11203);
    sire.SetTitleDate(2, 1);
    sire.SetTitleDate(0, 11005);
    sire.SetClearance(1, "OFA-G");
    sire.StoreData();
    TDog dam(file);
    dam.SetName("Dam & <Daughter> \xE9t\xE9");
    dam.SetSex('B');
    dam.SetBreeder(1, "Ann's Kennel");
    dam.StoreData();
    TDog subject(file);
    subject.SetName("Fuzz Subject");
    subject.SetSire(sire.GetPermID());
    subject.SetDam(dam.GetPermID());
    subject.SetBirthDate(143000);
    subject.SetOwner(2, "Owner Two");
    subject.StoreData();
    return subject.GetPermID();
}

size_t TemplateLines(std::string_view text)
{
    size_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

size_t PageLines(std::string_view page)
{
    size_t lines = 0;
    for (size_t found = page.find("\r\n"); found != std::string_view::npos; found = page.find("\r\n", found + 2))
        ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet(FillDataSet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Breed_File> file = dataSet.Open();
    {
        TDog subject(*file);
        if (!subject.RecallData(dataSet.Animal()))
            std::abort();
        HtmlPedigree pedigree(subject);
        const std::string page = ExpandTemplateText(text, pedigree);
        if (PageLines(page) != TemplateLines(text))
            std::abort();
        if (!page.empty() && !page.ends_with("\r\n"))
            std::abort();
    }
    CloseBreedFile(file);
    return 0;
}
