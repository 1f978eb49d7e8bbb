// One member of each row as comma text: the breed settings keep the phantom
// titles as three parallel lists of names, abbreviations and places.
#pragma once

#include "model/comma_text.h"

#include <string>
#include <vector>

template <typename Row>
std::string CommaColumn(const std::vector<Row>& rows, std::string Row::*field)
{
    std::vector<std::string> column;
    column.reserve(rows.size());
    for (const Row& row : rows)
        column.push_back(row.*field);
    return CommaText(column);
}
