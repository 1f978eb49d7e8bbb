/*
 * Turns the text of a publication date field into a date, the text to show and an optional error
 * box. ReadPublicationField lets ReadStudBookVolume swap a volume for its date where the field
 * allows it, then parses whatever text results.
 */
#include "app/common/publication_field.h"

#include "model/common_routines.h"
#include "model/stud_book_volume.h"
#include "model/text_basics.h"

namespace {

constexpr int kNotValidDateHelp = 1105;

} // namespace

MessageRequest EntryBox(MessageKind kind, const QString& text, int helpContext)
{
    return {.kind = kind,
            .text = text,
            .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
            .helpContext = helpContext};
}

EntryMessage NotValidDate()
{
    return {EntryBox(MessageKind::Error, QStringLiteral("Not a valid date."), kNotValidDateHelp), true};
}

bool ReadStudBookVolume(std::string& text)
{
    if (text.empty() || text.front() != 'V')
        return false;
    // Works on a copy, so that a volume without a date leaves the typed text untouched.
    std::string volume = text.substr(1);
    StudBookVolumeToPubDate(volume);
    // A volume that names no date comes back as the blanked mask.
    if (TrimText(volume) == std::string(1, SystemDateLocale.dateSeparator))
        return false;
    text = volume;
    return true;
}

PublicationEntry ReadPublicationField(std::string text, bool studBookVolume)
{
    // The result can be ignored: on false the unchanged text meets the ordinary date check below.
    if (studBookVolume)
        ReadStudBookVolume(text);
    PublicationEntry entry;
    if (!ShortDateStr_To_PubDate(entry.value, text)) {
        entry.shown = text;
        entry.error = NotValidDate();
        return entry;
    }
    entry.shown = PubDate_To_String(entry.value, ShortDateMaskNoDay, true);
    return entry;
}
