// Every handler of a window runs its body under this guard: a failure is
// shown to the user in an error box and the window goes on.
#pragma once

#include <functional>

class QWidget;

void RunGuarded(QWidget* parent, const std::function<void()>& body);
