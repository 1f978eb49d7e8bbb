/*
 * Reads a kennel list into memory, converts it and imports it line by line into the open data set.
 * ReadKennelListText supplies the text; ImportKennelList passes over the heading, lets the reader
 * for the chosen list fill one reused set of records from each line, and hands these to
 * ImportAnimalWithParents. The progress meter follows the bytes taken and can stop the loop
 * between two lines.
 */
#include "exchange/kennel_list_import.h"

#include "exchange/data_set_lock.h"
#include "exchange/exchange_progress.h"
#include "exchange/import_animals.h"
#include "exchange/import_log.h"
#include "exchange/new_title_line.h"
#include "exchange/stud_book_line.h"
#include "model/breed_file.h"
#include "model/posix_file.h"
#include "model/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// The lines of the text one by one, and how far they reach.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    bool Next(std::string& line)
    {
        // A line end at the very end of the text closes the last line and does not start an empty
        // one.
        if (taken_ >= text_.size())
            return false;
        size_t end = text_.find('\n', taken_);
        const size_t next = end == std::string_view::npos ? text_.size() : end + 1;
        if (end == std::string_view::npos)
            end = text_.size();
        // Drops the CR of a CR LF. The first condition keeps an empty line from looking back at a
        // character before its start.
        if (end > taken_ && text_[end - 1] == '\r')
            --end;
        line.assign(text_.substr(taken_, end - taken_));
        taken_ = next;
        return true;
    }
    size_t Taken() const { return taken_; }

private:
    std::string_view text_;
    size_t taken_ = 0;
};

// The meter counts in kilobytes because its positions are 32-bit; bytes would overflow from 2 GB
// on.
int32_t Kilobytes(size_t bytes)
{
    return static_cast<int32_t>(bytes / 1024);
}

std::runtime_error ReadFailure(const std::string& path)
{
    return std::runtime_error("Cannot read " + path + ": " + std::strerror(errno));
}

} // namespace

std::string ReadKennelListText(const std::string& path)
{
    PosixFile file(path, PosixFile::Mode::Read);
    if (!file.IsOpen())
        throw ReadFailure(path);
    std::string bytes;
    uint8_t buffer[1 << 16];
    for (;;) {
        const int64_t got = file.Read(buffer);
        if (got < 0)
            throw ReadFailure(path);
        if (got == 0)
            break;
        // The whole file is gathered before it is converted, so no character is split where one 64
        // KB block meets the next.
        bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
    }
    return ImportedTextToCp1252(bytes);
}

bool ImportKennelList(KennelList list, const std::string& reportName, std::string_view text,
                      const KennelListChoices& choices, ExchangeProgress& progress)
{
    if (!CurrentBreedFile)
        throw std::logic_error("no data set is open");
    Breed_File& file = *CurrentBreedFile;
    // The added 1 keeps the range above zero for a text of under 1024 bytes; 3000 bytes give a
    // range of 3 and a last position of 2.
    progress.ShowMeter1(kKennelListProgress, Kilobytes(text.size()) + 1);
    // Declared before the log files and the records, so it is destroyed after them.
    DataSetLock lock(file);
    ImportLogFiles logFiles(reportName, choices.customization);
    KennelListRecords records(file);
    TextLines lines(text);
    std::string line;
    lines.Next(line); // the heading
    bool cancelled = false;
    while (lines.Next(line)) {
        // Asked before the line is imported: on cancel the line just taken is dropped, while the
        // earlier ones stay imported.
        cancelled = !progress.SetPosition1(Kilobytes(lines.Taken()));
        if (cancelled)
            break;
        // Either reader may empty the moved string; Next assigns it anew.
        if (list == KennelList::StudBook)
            ReadStudBookLine(std::move(line), choices, records);
        else
            ReadNewTitleLine(std::move(line), choices, records);
        ImportAnimalWithParents(records.animal, records.sire, records.dam, logFiles.Log(),
                                choices.ignoreMinorDifferences);
    }
    // Reached after a cancel too, so the log files are closed for what was imported.
    logFiles.Close();
    return !cancelled;
}
