// The generator's tests run as the breed data set's own: the engine started
// afresh in a private folder, the model's messages collected.
#pragma once

#include "tests/model/breed_file_fixture.h"

using GeneratorTest = breed_test::BreedFileTest;
