// The sex check of a sire's or a dam's name field: a sire must not carry the
// female letter, nor a dam the male letter. An animal of unknown sex may
// stand on either side.
#pragma once

class QWidget;
class TDog;

// True when `parent` may stand as the sire (`sire`) or the dam; otherwise
// "Animal is not of this sex" is shown over `window` and false returned.
bool AcceptParentSex(QWidget* window, const TDog& parent, bool sire);
