// A text file written line by line, every line ending with one line end, that
// counts the bytes written: an index file's offsets are these counts, so they
// hold whatever line end the file uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LineFile {
 public:
  // Creates the file, or empties one that exists. Throws std::runtime_error,
  // naming the file, when it cannot be created.
  LineFile(std::string path, std::string_view lineEnd);
  // A file not closed by Close is closed without a word: the caller is on
  // its way out through an exception or a stop.
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Writes the line and its line end; the result is the offset at which the
  // line starts. Throws std::runtime_error, naming the file, when a write fails.
  int64_t WriteLine(std::string_view line);
  // Writes what is buffered and closes the file; throws as WriteLine.
  void Close();

 private:
  void Flush();
  [[noreturn]] void Fail(const char* what) const;

  std::string path_;
  std::string lineEnd_;
  std::string buffer_;
  int64_t offset_ = 0;
  int descriptor_ = -1;
};
