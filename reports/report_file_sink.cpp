#include "reports/report_file_sink.h"

#include <cerrno>
#include <cstring>

ReportFileSink::ReportFileSink(std::string path) : path_(std::move(path))
{
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_)
        Fail(errno);
}

ReportFileSink::~ReportFileSink()
{
    if (file_)
        std::fclose(file_);
}

void ReportFileSink::WriteLine(std::string_view line)
{
    if (!file_)
        Fail(EBADF);
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
        Fail(errno);
}

void ReportFileSink::Close()
{
    if (!file_)
        return;
    std::FILE* file = file_;
    file_ = nullptr;
    // fclose flushes; a full disk shows here at the latest.
    const bool flushed = std::fflush(file) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !flushed)
        Fail(flushed ? errno : error);
}

void ReportFileSink::Fail(int error) const
{
    throw ReportWriteError("The report file \"" + path_ + "\" cannot be written. " + std::strerror(error));
}
