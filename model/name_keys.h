// Index keys of the breed data set: name keys and animal-identifier keys.
// A key is a std::string whose size is the key's length byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kNameKeyBytes = 38;
constexpr size_t kNameKeyCharacters = 50;

// The name key of the first 50 characters of a name, packed six bits a
// character into 38 bytes. Under index version 0 only blanks, digits and
// ASCII letters count ("Smith's Rex" and "SMITHS REX" share a key); under any
// other version the whole name does. A name with nothing left gives an empty
// key.
std::string String_To_KeyStr(std::string_view name, int32_t indexVersion);

// The 4-byte key of a number, ordered as the numbers are.
std::string Number_To_KeyStr(int32_t number);
// The number of the first four bytes of a key.
int32_t KeyStr_To_Number(std::string_view key);
