// The home registration number. A data set whose kennel club is "AKC" keeps
// it in upper case and, with the data set's "Reg Number Separator" on, in the
// form SR123456/01: two letters, six more characters, "/" and the litter
// number. ILP and PAL numbers have no litter part.
#include "model/dog.h"

#include "model/model_error.h"
#include "model/text_basics.h"

#include <algorithm>

namespace {

constexpr size_t kAkcLength = 20;
constexpr size_t kSeparatorAt = 8;

bool IsLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool HasLitterPart(std::string_view number)
{
    const std::string prefix = UpperAscii(number.substr(0, 3));
    return IsLetter(number[0]) && IsLetter(number[1]) && prefix != "ILP" && prefix != "PAL";
}

} // namespace

void TDog::SetAKC(std::string_view text)
{
    static constexpr std::string_view kRoutine = "procedure TDog.SetAKC";
    GuardModelCall(kRoutine, [&] {
        std::string number(text.substr(0, kAkcLength));
        if (!file_.IsAKCChanged())
            number = UpperAscii(number);
        SetTextAt(kRoutine, DogField::AKC, 0, TrimText(number));
    });
}

std::string TDog::GetAKC() const
{
    return TextAt("function TDog.GetAKC", DogField::AKC, 0);
}

void TDog::FixAKC(std::string_view text)
{
    static constexpr std::string_view kRoutine = "procedure TDog.FixAKC";
    GuardModelCall(kRoutine, [&] {
        std::string number(text.substr(0, kAkcLength));
        if (!file_.IsAKCChanged() && !number.empty()) {
            std::erase(number, '-');
            const bool longEnough = number.size() > kSeparatorAt;
            if (file_.GetLtterSeparator()) {
                // A number that fills its field gets no separator: it would lose its last character.
                if (longEnough && number[kSeparatorAt] != '/' && HasLitterPart(number) && number.size() < kAkcLength)
                    number.insert(kSeparatorAt, 1, '/');
            } else if (longEnough && number[kSeparatorAt] == '/') {
                number.erase(kSeparatorAt, 1);
            }
        }
        SetTextAt(kRoutine, DogField::AKC, 0, number);
    });
}
