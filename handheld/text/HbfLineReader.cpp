/*
 * Serves bytes from the file through a 4096-byte buffer that is refilled only once used up;
 * ReadLine builds lines from those bytes, and NextLine skips empty and COMMENT lines.
 */
#include "handheld/text/HbfLineReader.h"

#include "handheld/text/HbfDebugText.h"
#include "handheld/text/HbfScan.h"

bool CHBFLineReader::NextByte(char& c) {
  if (used_ == filled_) {
    filled_ = file_.Read(buffer_, sizeof buffer_);
    used_ = 0;
    if (filled_ == 0) return false;
  }
  c = buffer_[used_++];
  return true;
}

bool CHBFLineReader::ReadLine(std::string& line) {
  line.clear();
  char c;
  for (;;) {
    if (!NextByte(c)) {
      HbfDebugText("unexpected end of file");
      return false;
    }
    // A CR LF pair ends the line at the CR, and the LF then yields an empty line that NextLine
    // drops.
    if (c == '\n' || c == '\r') break;
    if (line.size() < kMaxLine) line += c;
  }
  while (!line.empty() && hbfscan::IsBlank(line.back())) line.pop_back();
  return true;
}

bool CHBFLineReader::NextLine(std::string& line) {
  do {
    if (!ReadLine(line)) return false;
  } while (line.empty() || hbfscan::MatchesKeyword(line, "COMMENT"));
  return true;
}
