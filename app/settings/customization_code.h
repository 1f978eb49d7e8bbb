// The customization code as the user enters it: 12 hexadecimal digits shown
// in three groups of four ("0000-0000-0041"), stored without the separators.
// Only bits 0 to 47 can be set.
#pragma once

#include <QString>
#include <QStringList>

// Bits tested by the options themselves, and by the data maintenance.
inline constexpr quint64 kCustomReadOnly = 0x1;
inline constexpr quint64 kCustomDelimitedFile = 0x10; // shows the "Certificate File" page
// The sequential export writes the update flag file; opening a data set
// announces none.
inline constexpr quint64 kCustomUpdateFlagFile = 0x40;
inline constexpr quint64 kCustomNoDogBitchWording = quint64{1} << 33;
inline constexpr quint64 kCustomMaleFemaleWording = quint64{1} << 34;
// The orphan purge also empties every animal's comment lines and microchip
// number and removes the litter records.
inline constexpr quint64 kCustomStripCommentsAndLitters = quint64{1} << 41;

// The digits read as a hexadecimal number, group separators and surrounding
// blanks ignored; 0 when they are not a number of at most 12 digits.
quint64 ReadCustomizationCode(const QString& text);

// The code as its field shows it: 12 digits in groups of four.
QString CustomizationCodeText(quint64 code);

// The 12 digits without separators ("000000000041"), as they are stored.
QString CustomizationDigits(const QString& text);

// One line for each bit of the code that has a description, in the order
// the options list them.
QStringList ListCustomizations(quint64 code);

// The sex words and letters the code asks for: male/female when bit 33 or
// bit 34 is set, dog/bitch otherwise.
void SetSexWording(quint64 code);
