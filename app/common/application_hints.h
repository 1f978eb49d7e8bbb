// Whether the program shows hints (tool tips) and after how long a pause:
// the "Help Hints" and "Help Delay" settings, applied program-wide.
#pragma once

void SetApplicationHints(bool show, int pauseMilliseconds);
bool ApplicationHintsShown();
