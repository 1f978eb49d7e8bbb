/*
 * Copies what the export needs out of the animal object into a plain record, so that the writers
 * can work later without that object. The free texts are cleaned on the way in, which lets the
 * writers join fields without any escaping of their own.
 */
#include "exchange/alfirin/alfirin_data.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "model/title_place.h"

std::string_view AlfirinLineEnd(const AlfirinSettings& settings)
{
    return settings.exportType == AlfirinHost::Unix ? "\n" : "\r\n";
}

const std::string& AlfirinDateMask(const AlfirinSettings& settings)
{
    return settings.dateFormat == AlfirinDateFormat::Long ? LongDateMask : ShortDateMask;
}

// Characters are replaced one for one, so a CR LF pair becomes two blanks.
std::string AlfirinFieldText(std::string text)
{
    for (char& ch : text) {
        if (ch == '|')
            ch = '/';
        else if (ch == '\r' || ch == '\n')
            ch = ' ';
    }
    return text;
}

std::string AlfirinRegistration(const TDog& dog, const AlfirinSettings& settings)
{
    std::string field;
    // An empty number adds nothing, not even the separator, so " - " stands only between numbers.
    // With the number before the body, "A1" of "X" and "B2" of "Y" give "A1 X - B2 Y".
    const auto add = [&](const std::string& number, const std::string& body) {
        if (number.empty())
            return;
        if (!field.empty())
            field += " - ";
        switch (settings.regNoFormat) {
        case AlfirinRegNoFormat::BodyBeforeNumber:
            field += body + " " + number;
            break;
        case AlfirinRegNoFormat::NumberBeforeBody:
            field += number + " " + body;
            break;
        default:
            field += number;
        }
    };
    const Breed_File& file = dog.DataSet();
    if (settings.useAKC)
        add(dog.GetAKC(), file.GetThisKennelClub());
    if (settings.useOriginal)
        add(dog.GetRegNumber(), dog.GetICountry());
    if (settings.useDual && file.IsDualReg())
        add(dog.GetOtherReg(), dog.GetOtherBody());
    return field;
}

AlfirinData BuildAlfirinAnimalText(TDog& dog, const AlfirinSettings& settings)
{
    AlfirinData data;
    data.identifier = dog.GetPermID();
    data.name = AlfirinFieldText(dog.GetName());
    data.birthDate = dog.GetBirthDate();
    data.birthText = dog.GetBirthDate(AlfirinDateMask(settings));
    data.sire = dog.GetSire();
    data.dam = dog.GetDam();
    data.photo = AlfirinFieldText(dog.GetPhotoName());
    // One run of the title rules serves both places.
    dog.TitleRules();
    data.titlesBefore = AlfirinFieldText(dog.GetTitleString(PlaceBefore));
    data.titlesAfter = AlfirinFieldText(dog.GetTitleString(PlaceAfter));
    data.registration = AlfirinFieldText(AlfirinRegistration(dog, settings));
    data.description = AlfirinFieldText(dog.GetDescription());
    const char sex = dog.GetSex();
    // 'D' is written as 'M' and 'B' as 'F'; any other value passes through unchanged.
    data.sex = sex == 'D' ? 'M' : sex == 'B' ? 'F' : sex;
    for (int32_t field = 0; field < kAlfirinExtraFields; ++field) {
        const int32_t heading = settings.customData[static_cast<size_t>(field)];
        // Headings count from 1. A setting of 0 or beyond the last heading leaves the text empty,
        // and the main data line still writes its field, so later fields keep their positions.
        if (heading >= 1 && heading <= kMedicalHeadings)
            data.extra[static_cast<size_t>(field)] = AlfirinFieldText(dog.GetClearance(heading));
    }
    return data;
}
