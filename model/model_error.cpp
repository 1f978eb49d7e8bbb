/*
 * Builds the error message; the details follow the routine with no separator added.
 */
#include "model/model_error.h"

#include <string>

ModelError::ModelError(std::string_view routine, std::string_view details)
    : std::runtime_error("Module: Animal_And_Breed_Objects\n" + std::string(routine) + std::string(details))
{
}
