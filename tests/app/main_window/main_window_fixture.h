// A program start as a newcomer meets it: HOME in a folder of its own, no
// settings, the files the program ships in the build tree. Message boxes and
// file dialogs are answered by the test and recorded.
#pragma once

#include "app/common/message_boxes.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_main.h"
#include "app/main_window/startup_environment.h"
#include "app/options/program_options_dlg.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/setup_file.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

// The captions of the buttons the panel shows, in placing order.
inline QStringList ShownButtons(const TMain_Window& window)
{
    QStringList captions;
    for (const MainButtonDef& def : MainButtons()) {
        const QToolButton* button = window.Button(QString::fromLatin1(def.button));
        if (!button->isHidden())
            captions.append(button->text());
    }
    return captions;
}

class MainWindowTest : public testing::Test, protected RecordedMessageBoxes {
protected:
    MainWindowTest()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            savedEnvironment_.push_back({name, qgetenv(name)});
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }

    ~MainWindowTest() override
    {
        window.reset();
        CloseBreedFile(CurrentBreedFile);
        ReadOnlyDataSet = false; // a read-only data set leaves it set when it closes
        for (const auto& [name, value] : savedEnvironment_) {
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }

    // The program's start, up to the event loop; the window is not yet active.
    TMain_Window& Start()
    {
        window.reset();
        StartupEnvironment environment = QtStartupEnvironment();
        environment.programFolder = STIRPEX_BUILD_PROGRAM_FOLDER;
        window = StartProgram(environment, settings.Opener());
        window->SetNewDataSetSetup([this](QWidget*, Breed_File& file) { return SetUpNewDataSet(file); });
        return *window;
    }

    // Starts the program and lets its first activation run.
    TMain_Window& StartAndActivate()
    {
        Start().FormActivate();
        return *window;
    }

    ProgramSettings& Options() { return window->ProgramOptions()->Settings(); }

    void SetCustomizationCode(const QString& digits)
    {
        Options().SetBool(kCustomizationSection, "p-1", true);
        Options().SetText(kCustomizationSection, "Custom 1", digits);
    }

    QString Folder() const { return home_.path() + QStringLiteral("/sets"); }
    QString SettingsFile(const QString& name) const { return Folder() + '/' + name + QStringLiteral(".cfg"); }
    std::string DataSetPath(const QString& name) const { return PathBytes(Folder() + '/' + name); }
    QString Caption() const { return window->windowTitle(); }

    // A data set with its settings file, made outside the window.
    void MakeDataSet(const QString& name, const std::string& breed, int animals = 0)
    {
        QDir().mkpath(Folder());
        std::unique_ptr<Breed_File> file = Breed_File::Init(DataSetPath(name), false, true);
        ASSERT_TRUE(file);
        file->SetBreedFullName(breed);
        Write_Setup(*file);
        for (int i = 0; i < animals; ++i)
            StoreAnimal(*file, "Animal " + std::to_string(i + 1));
    }

    static void StoreAnimal(Breed_File& file, const std::string& name)
    {
        TDog dog(file);
        dog.SetName(name);
        dog.StoreData();
        ASSERT_NE(dog.GetPermID(), 0) << name;
    }

    // Stores an animal in the open data set with a description and a sire; its identifier.
    static int32_t StoreDescribed(const std::string& name, const std::string& description, int32_t sire,
                                  const std::string& alias = "")
    {
        TDog dog(*CurrentBreedFile);
        dog.SetName(name);
        dog.SetDescription(description);
        dog.SetSire(sire);
        dog.AddAlias(alias);
        dog.StoreData();
        EXPECT_NE(dog.GetPermID(), 0) << name;
        return dog.GetPermID();
    }

    // How many of the boxes shown carried the help context.
    int BoxesWithContext(int context) const
    {
        int count = 0;
        for (const MessageRequest& box : boxes)
            count += box.helpContext == context ? 1 : 0;
        return count;
    }

    QString LastBoxText() const { return boxes.empty() ? QString() : boxes.back().text; }

    // What a new data set's set-up does: the breed definition's OK keeps it.
    bool SetUpNewDataSet(Breed_File& file)
    {
        ++setUps;
        if (!breedDefinitionOk)
            return false;
        file.SetBreedFullName(newBreed);
        Write_Setup(file);
        return true;
    }

    SettingsFixture settings;
    std::unique_ptr<TMain_Window> window;
    bool breedDefinitionOk = true;
    std::string newBreed = "Briard";
    int setUps = 0;

private:
    QTemporaryDir home_;
    std::vector<std::pair<const char*, QByteArray>> savedEnvironment_;
};
