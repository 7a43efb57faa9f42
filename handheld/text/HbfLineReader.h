#pragma once
// Reads an HBF description line by line. A line ends at a line feed or a
// carriage return, keeps at most 1023 characters, and loses its trailing
// blanks. The file is read through a small buffer, which gives the same lines
// as reading it byte by byte and never holds more than one buffer of it.

#include <cstdint>
#include <string>

#include "platform/fileio/CoreFile.h"

class CHBFLineReader {
 public:
  static constexpr size_t kMaxLine = 1023;

  explicit CHBFLineReader(fileio::CoreFile& file) : file_(file) {}

  // The next line as it stands, empty lines and comments included. At the
  // end of the file (or a failed read) before a line end it writes
  // "unexpected end of file" and returns false.
  bool ReadLine(std::string& line);
  // The next line that is neither empty nor a COMMENT line.
  bool NextLine(std::string& line);

 private:
  bool NextByte(char& c);

  fileio::CoreFile& file_;
  char buffer_[4096];
  size_t filled_ = 0;
  size_t used_ = 0;
};
