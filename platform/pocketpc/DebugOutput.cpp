/*
 * Passes non-null text to OutputDebugStringW; a null pointer is ignored.
 */
#include "platform/pocketpc/DebugOutput.h"

#include <windows.h>

namespace pocketpc {

void DebugOutput(const wchar_t* text) {
  if (text) OutputDebugStringW(text);
}

}  // namespace pocketpc
