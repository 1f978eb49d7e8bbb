/*
 * Turns names and numbers into index keys, and number keys back into numbers.
 */
#include "model/name_keys.h"

#include "engine/key_encoding.h"

namespace {

bool KeptUnderVersion0(char ch)
{
    return ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

} // namespace

std::string String_To_KeyStr(std::string_view name, int32_t indexVersion)
{
    // The cut comes before the filter, so characters dropped below still use up the 50.
    name = name.substr(0, kNameKeyCharacters);
    std::string kept;
    if (indexVersion == 0) {
        kept = name;
        std::erase_if(kept, [](char ch) { return !KeptUnderVersion0(ch); });
        // name now views kept, which must stay alive and unchanged until the key is packed.
        name = kept;
    }
    std::string key;
    if (!name.empty())
        StringToPackedKey(name, static_cast<uint8_t>(kNameKeyBytes), key);
    return key;
}

std::string Number_To_KeyStr(int32_t number)
{
    std::string key;
    LongintToKey(number, key);
    return key;
}

int32_t KeyStr_To_Number(std::string_view key)
{
    return KeyToLongint(key);
}
