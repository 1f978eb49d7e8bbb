// Web pages of a pedigree made from templates: a template is copied line by
// line, and every placeholder in double braces ({{key*n.pos}}) is replaced
// by a value of the subject or of the ancestor at pedigree position pos, up
// to ten generations back. The page's layout is the template's; the values
// are written as HTML text.
//
// A template is outside input: any bytes, any line length, unmatched
// braces and malformed numbers give text or a reported error, never a
// failure of the run.
#pragma once

#include "model/dog.h"

#include <cstdint>
#include <string>
#include <string_view>

class HtmlPedigree {
public:
    // Collects the subject's ancestors for ten generations. `subject` is the
    // pedigree window's record (a typed subject has its name only).
    explicit HtmlPedigree(TDog& subject);

    // The line with every placeholder replaced. A "{{" without a "}}" after
    // it, and a "}}" without a "{{" before it, are copied as text.
    std::string ExpandTemplateLine(std::string_view line);

    // The value of one placeholder (what stands between the braces, at most
    // 255 characters of it), HTML-escaped. Empty for an unknown key, a
    // position outside 0 to 2,046 or without a known animal, a number n
    // outside its field's range, and a number that is not an integer (which
    // is also reported).
    std::string TemplateFieldValue(std::string_view placeholder);

    // The first number that was not an integer, in the words of the
    // conversion error ("'x' is not a valid integer value"), and how many
    // there were in all.
    const std::string& FirstConversionError() const { return firstError_; }
    int64_t ConversionErrors() const { return errors_; }

private:
    bool ReadNumber(std::string_view text, int64_t& number);
    std::string KeyValue(TDog& animal, std::string_view key, int64_t n) const;

    TDog& subject_;
    TDog scratch_;
    int32_t scratchPermID_ = 0; // the animal the scratch record holds; 0 for none
    std::string firstError_;
    int64_t errors_ = 0;
};

// The whole template text, each line expanded and ended with CR LF. A line
// ends at LF or CR LF; a last line without an end is still a line.
std::string ExpandTemplateText(std::string_view text, HtmlPedigree& pedigree);

// Text as HTML: & < > " ' as entities, every character outside ASCII as a
// numeric character reference (the text is Windows-1252).
std::string HtmlEscaped(std::string_view text);

// Templates larger than this are refused.
constexpr int64_t kLargestTemplate = int64_t{64} << 20;

// Writes the page of `templatePath` to `outputPath` through a temporary file
// beside it that replaces the output only once complete, so a failed run
// leaves any earlier output, and a template chosen as its own output, as
// they were. Throws std::runtime_error with a message for the user.
void WritePedigreeHtml(const std::string& templatePath, const std::string& outputPath, HtmlPedigree& pedigree);
