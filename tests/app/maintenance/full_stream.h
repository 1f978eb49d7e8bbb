// A stream that takes so many characters and then fails, as a full disk
// does: what it took is kept, and written to a file when it is given one.
#pragma once

#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

class FullStream : public std::ostream {
 public:
  explicit FullStream(size_t room, const std::string& fileName = "") : std::ostream(&buffer_), buffer_(room) {
    if (!fileName.empty()) buffer_.file.open(fileName, std::ios::binary | std::ios::trunc);
  }
  const std::string& Text() const { return buffer_.text; }

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(size_t room) : left(room) {}
    int overflow(int ch) override {
      if (ch == traits_type::eof() || left == 0) return traits_type::eof();
      --left;
      text += static_cast<char>(ch);
      if (file.is_open()) file.put(static_cast<char>(ch)).flush();
      return ch;
    }
    size_t left;
    std::string text;
    std::ofstream file;
  };
  Buffer buffer_;
};
