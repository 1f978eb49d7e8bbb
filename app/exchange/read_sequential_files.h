// Reading a sequential set into the open data set from the main window: the
// file choice, a set unpacked from an archive into a private folder, the
// check for its title file, the lining up of its titles and headings, and
// the import protocol around the reader. The private folder goes in every
// ending; a loose set is never deleted.
#pragma once

class ProgramSettings;
class QWidget;

// Help contexts of the sequential import's messages.
inline constexpr int kHelpTitleFileMissing = 1144;
inline constexpr int kHelpIncorrectPassword = 1120;
inline constexpr int kHelpWrongVersion = 1124;
inline constexpr int kHelpAcceptSequential = 1149;

void ReadSequentialFiles(QWidget* owner, ProgramSettings& options);
