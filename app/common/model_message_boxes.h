// How the breed data model reaches the user in this program: each of its
// messages in a message box with its help context, over the window that is
// active; and, after an engine error the data set cannot survive, an end of
// the program at once, without writing anything more.
#pragma once

void InstallModelMessageBoxes();
