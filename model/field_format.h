// A field-format string describes a fixed-layout record field by field, so
// that the record can be packed with each short string cut to its used
// length. Items, read left to right, letters in either case:
//   B C       1 byte            I W   2 bytes          L P   4 bytes
//   R         8 bytes           n     n raw bytes (digits alone)
//   Sn        short string: a length byte and n character places (n + 1
//             bytes unpacked, 1 + length packed)
//   [n ... ]  the items between the brackets n times (0 counts as 1)
//   ,         separator, no field
// An S or "[" without a number takes 255. A format holds at most 255
// characters, 100 items and 100 nested groups, and every number is at most
// 255.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Values of PackError (see record_packing.h).
enum PackErrorCode : int32_t {
    kPackOk = 0,
    kPackBadCharacter = 2,  // a character that is no item; position of it
    kPackOpenGroup = 3,     // the format ended inside a group
    kPackFormatRefused = 4, // empty, too long, a number above 255, an unmatched "]", too many items, groups or fields
    kPackDamaged = 5,       // a length byte or a length that does not fit; position of the byte
};

// A format parsed once into the fields of the record in order, groups
// expanded.
class FieldFormat {
public:
    struct Field {
        bool isString;
        uint16_t size; // bytes of a plain field; character places of a string
    };

    explicit FieldFormat(std::string_view format);

    // kPackOk, kPackBadCharacter, kPackOpenGroup or kPackFormatRefused, with
    // the 1-based position in the format (0 where no position applies).
    int32_t Error() const { return error_; }
    int32_t ErrorPosition() const { return errorPosition_; }

    const std::vector<Field>& Fields() const { return fields_; }
    // The same fields with each row of adjacent plain fields joined into
    // one, which is copied as a whole.
    struct Run {
        bool isString;
        uint32_t size;
    };
    const std::vector<Run>& Runs() const { return runs_; }
    // Bytes of the unpacked record, which is also the largest packed size.
    size_t UnpackedSize() const { return unpackedSize_; }

private:
    struct Item {
        char letter;    // upper case; ' ' for a raw run
        uint16_t size;  // a field's size or a group's count
        uint16_t match; // for "[" and "]": the index of the other bracket
    };

    std::vector<Item> Parse(std::string_view format);
    bool Expand(const std::vector<Item>& items, size_t begin, size_t end);
    void Refuse(int32_t position);

    int32_t error_ = kPackOk;
    int32_t errorPosition_ = 0;
    std::vector<Field> fields_;
    std::vector<Run> runs_;
    size_t unpackedSize_ = 0;
};
