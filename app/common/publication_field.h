// What a field that takes a publication date makes of the text typed into
// it, and the box its exit shows: a check gives nothing when all is well, or
// the box to show and whether the field takes the focus back. Nothing here
// shows anything itself.
//
// Field texts are Windows-1252; publication dates are written in
// ShortDateMaskNoDay.
#pragma once

#include "app/common/message_boxes.h"
#include "model/pub_date.h"

#include <optional>
#include <string>

struct EntryMessage {
    MessageRequest box;
    bool focusField = false; // the field being left takes the focus back
};
using EntryCheck = std::optional<EntryMessage>;

// An error or warning box with OK and Help.
MessageRequest EntryBox(MessageKind kind, const QString& text, int helpContext);

// "Not a valid date." (help context 1105), the focus back in the field.
EntryMessage NotValidDate();

// "V" and a stud-book volume ("V45", "V45 3"), as the stud-book fields of an
// "AKC" data set take it: the text becomes the volume's publication date
// ("1928", "03/1928") and the result is true. A text that does not begin
// with "V", or names no volume, stays as typed.
bool ReadStudBookVolume(std::string& text);

// A publication or title field's text as its exit reads it.
struct PublicationEntry {
    PubDate value = kPubDateNone;
    std::string shown; // what the field shows afterwards
    EntryCheck error;  // "Not a valid date.", the focus back
};
// `studBookVolume`: the field takes "V" and a volume first.
PublicationEntry ReadPublicationField(std::string text, bool studBookVolume);
