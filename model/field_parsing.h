// Cutting fields off the lines of imported text files, and converting their
// date fields into the program's masks.
#pragma once

#include "model/text_case.h"

#include <string>
#include <string_view>

// Cuts the next field off the front of `line`. A field that begins with the
// quote character is read as the writers write it: a doubled quote in it is
// one quote, and it ends at a quote followed by the delimiter or the line end
// (without a closing quote, at the line end). Any other field runs to the
// next delimiter, and every run of quote characters in it becomes one. The
// field is trimmed and brought into `textCase`. An empty line gives an empty
// field and stays empty. Fields of any length are read whole.
void NextField(std::string& line, char delimiter, char quote, std::string& field, TextCase textCase = TextCase::AsIs);
// The same on a view of the line, which moves past the field: cutting every
// field off a long line this way takes time by its length alone.
void NextField(std::string_view& line, char delimiter, char quote, std::string& field,
               TextCase textCase = TextCase::AsIs);

// "Y", "- Yes -" and "1" give "1" (held without a date). Any other text is
// read positionally by `inputMask` (two-digit years with the pivot
// `Epoch` + 1900) and written by `outputMask`; a text that does not give a
// valid date gives the blanked output mask.
void ConvertDateField(std::string_view text, std::string_view inputMask, std::string_view outputMask,
                      std::string& result);
