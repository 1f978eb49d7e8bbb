/*
 * Builds the hint as one growing string: each group appends its captions and values, then EndLine
 * closes the line, so a group with nothing recorded leaves no blank line. This works because every
 * group starts on an empty text or just after a newline. The notes come last and bring their own
 * newlines, and the final step drops a closing newline.
 */
#include "reports/animal_hint_text.h"

#include "model/common_routines.h"
#include "model/text_basics.h"
#include "reports/inbreeding_coefficient.h"
#include "reports/inbreeding_text.h"

#include <string_view>

namespace {

constexpr int32_t kLines = Layout(DogField::Breeder).count; // breeder and owner lines

// A line with something in it ends, without the blanks that separated its
// parts; an empty one is left out.
void EndLine(std::string& text)
{
    // A newline at the end means the group added nothing, so a second call in a row changes
    // nothing.
    if (text.empty() || text.back() == '\n')
        return;
    text = std::string(TrimText(text)) + '\n';
}

template <typename Getter>
std::string JoinedLines(Getter lineAt)
{
    // The first line is read before the loop, so each later one brings its own joining blank. When
    // all are empty only those blanks remain, and the trim turns them into the empty text that
    // AddPersons tests for.
    std::string joined = lineAt(1);
    for (int32_t which = 2; which <= kLines; ++which) {
        joined += ' ';
        joined += lineAt(which);
    }
    return std::string(TrimText(joined));
}

void AddPersons(std::string& text, std::string_view caption, const std::string& persons)
{
    if (!persons.empty())
        text += std::string(caption) + persons;
    EndLine(text);
}

} // namespace

std::string AnimalHintText(TDog& animal, int32_t coiGenerations, bool showPublication, ParentSource* parents)
{
    std::string text;
    if (!animal.GetAKC().empty())
        text += animal.DataSet().GetThisKennelClub() + "# " + animal.GetAKC() + "  ";
    if (!animal.GetOtherBody().empty() || !animal.GetOtherReg().empty())
        text += animal.GetOtherBody() + "# " + animal.GetOtherReg();
    EndLine(text);

    text += GenerationCoiText(coiGenerations, InbreedingCoefficient(animal, coiGenerations, parents));
    EndLine(text);

    if (!animal.GetICountry().empty())
        text += "Country of origin: " + animal.GetICountry() + " ";
    if (!animal.GetRegNumber().empty())
        text += "Reg# " + animal.GetRegNumber();
    EndLine(text);

    if (animal.GetBirthDate() != kNoDate)
        text += "Born: " + animal.GetBirthDate(ShortDateMask) + "  ";
    // Title date 0 is the stud-book publication; a value up to kPubDateHeld gives no text.
    if (showPublication && animal.GetTitleDate(0) > kPubDateHeld)
        text += "Published: " + animal.GetTitleDate(0, ShortDateMaskNoDay, false);
    EndLine(text);

    if (animal.GetDeathDate() != kNoDate)
        text += "Date of Death: " + animal.GetDeathDate(ShortDateMask) + "  ";
    if (!animal.GetCauseDeath().empty())
        text += "Cause of Death: " + animal.GetCauseDeath();
    EndLine(text);

    if (!animal.GetMicroChip().empty())
        text += "Microchip: " + animal.GetMicroChip();
    EndLine(text);
    if (!animal.GetDNAIdent().empty())
        text += "DNA Identication:" + animal.GetDNAIdent();
    EndLine(text);
    if (!animal.GetDescription().empty())
        text += "Desc: " + animal.GetDescription();
    EndLine(text);

    for (int32_t clearance = 1; clearance <= kMedicalHeadings; ++clearance) {
        const std::string heading = animal.DataSet().GetMedHeading(clearance);
        const std::string value = animal.GetClearance(clearance);
        // A clearance needs both its heading and its value; either alone is left out.
        if (!heading.empty() && !value.empty())
            text += heading + " " + value + "  ";
    }
    EndLine(text);

    AddPersons(text, "Breeder: ", JoinedLines([&](int32_t which) { return animal.GetBreeder(which); }));
    AddPersons(text, "Owner: ", JoinedLines([&](int32_t which) { return animal.GetOwner(which); }));

    // Set at the first note that is not empty, so the caption appears once: notes "a" and "b" give
    // "Notes: ", "a" and "b" on three lines.
    bool notes = false;
    for (int32_t which = 1; which <= kNotationLines; ++which) {
        const std::string note = animal.GetNotation(which);
        if (note.empty())
            continue;
        if (!notes)
            text += "Notes: ";
        notes = true;
        text += '\n' + note;
    }

    // Without notes the text ends with the newline of the last filled group.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
