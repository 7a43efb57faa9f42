#pragma once
// Whether a state file the program wrote holds a sound weight table for its
// lesson: readable, the initial and minimum weights of StateFile.h, one
// weight per entry of the lesson, each a whole number no lower than the
// minimum (answers move a weight by whole steps from the initial one), and
// the sum of them.

#include <string>

// "" when sound, else what is wrong.
std::string CheckStateFile(const std::wstring& statePath, const std::wstring& lessonPath);

// The same for Spaced mode's schedule beside a lesson: read as the program
// reads it (checksum and records sound), one record per entry of the lesson.
std::string CheckSpacedStateFile(const std::wstring& schedulePath, const std::wstring& lessonPath);
