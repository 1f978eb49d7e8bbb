// Fonts that the settings name but that Linux systems lack are kept under
// their stored names and drawn with DejaVu fonts.
#pragma once

void InstallFontSubstitutions();
