// A report's lines in its file, and a file that cannot take them.
#include "reports/report_file_sink.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ReportFileSink, EachLineEndsWithALineFeed)
{
    ScratchFolder folder;
    folder.Write("P32report.tmp", "old text that goes");
    ReportFileSink sink(folder.File("P32report.tmp"));
    sink.WriteLine("Rex \xe9t\xe9");
    sink.WriteLine("");
    sink.WriteLine("first\nsecond");
    sink.Close();
    EXPECT_EQ(folder.Read("P32report.tmp"), "Rex \xe9t\xe9\n\nfirst\nsecond\n");
}

TEST(ReportFileSink, AFileThatCannotBeWrittenRaisesTheWriteError)
{
    ScratchFolder folder;
    EXPECT_THROW(ReportFileSink(folder.File("no such folder/P32report.tmp")), ReportWriteError);

    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to fill";
    // Buffered lines meet the full disk when the file is closed, more lines
    // when the buffer fills.
    ReportFileSink fewLines("/dev/full");
    fewLines.WriteLine("a line of a report");
    EXPECT_THROW(fewLines.Close(), ReportWriteError);
    ReportFileSink manyLines("/dev/full");
    EXPECT_THROW(
        {
            for (int line = 0; line < 100000; ++line)
                manyLines.WriteLine("a line of a report that does not fit");
        },
        ReportWriteError);
}
