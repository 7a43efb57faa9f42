#pragma once
// Conversions between EUC-JP and Shift-JIS byte pairs, in place. The
// arithmetic is on unsigned bytes and wraps modulo 256; there is no range
// check, so pairs outside JIS X 0208 map to whatever the formulas give.

#include <cstddef>

bool IsEucPair(const unsigned char* p);
bool IsShiftJisPair(const unsigned char* p);
void EucPairToShiftJis(unsigned char* p);
void ShiftJisPairToEuc(unsigned char* p);

// Walk a buffer of `size` bytes up to its first NUL, converting every pair
// and passing every other byte unchanged.
void EucToShiftJis(unsigned char* buffer, size_t size);
void ShiftJisToEuc(unsigned char* buffer, size_t size);
