// The main window's 40 actions in one table: each action's name, caption,
// category, help context, the rule that says when it is available, the menu
// that shows it and the handler it runs; and the ten buttons of the button
// panel with the actions they run.
#pragma once

#include <QStyle>

#include <vector>

class TMain_Window;

// When an action is available. Untouched actions are always available and
// their state is never recomputed.
enum class ActionRule { Untouched, Open, OpenWritable, Writable, HasAnimals, HasAnimalsWritable, AKCWritable, Never };

enum class MainMenu { File, Edit, Export, Import, Report, BreedingDiversity, TopProducing, Options, Help };

// What the rules look at.
struct DataSetState {
    bool open = false;       // a data set is open
    bool hasAnimals = false; // ... and its name index holds a name
    bool akc = false;        // ... and its kennel club is "AKC"
    bool readOnly = false;   // ReadOnlyDataSet
};

bool RuleAllows(ActionRule rule, const DataSetState& state);

// The handler the action runs, under the exception guard.
using MainActionTarget = void (TMain_Window::*)();

struct MainActionDef {
    const char* name;
    const char* caption;
    const char* category;
    int helpContext; // 0: none
    ActionRule rule;
    MainMenu menu;
    MainActionTarget target;
};

const std::vector<MainActionDef>& MainActions();

struct MainButtonDef {
    const char* button;
    const char* action;
    const char* caption; // shown when the panel shows titles
    QStyle::StandardPixmap glyph;
};

// In placing order; the last is the Quit button at the right edge.
const std::vector<MainButtonDef>& MainButtons();
