// Each test starts the engine afresh, in a private folder, with the model's
// messages collected.
#pragma once

#include "engine/isam.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnloadIsamEngine();
        savedProgramFolder_ = ProgramFolder;
        ProgramFolder = programFolder.Path().string() + "/";
        savedSink_ = SetModelMessageSink([this](const ModelMessage& m) { messages.push_back(m.text); });
    }
    void TearDown() override
    {
        UnloadIsamEngine();
        ProgramFolder = savedProgramFolder_;
        SetModelMessageSink(savedSink_);
    }

    ScratchFolder folder;
    ScratchFolder programFolder; // without a title defaults file
    std::vector<std::string> messages;

private:
    std::string savedProgramFolder_;
    ModelMessageSink savedSink_;
};
