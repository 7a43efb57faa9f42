#pragma once
// Wrapper of an edit control.

#include <string>

#include "platform/classlib/Control.h"

namespace classlib {

class CEditBox : public CControl {
 public:
  // At most `maxUnits` UTF-16 units of the box's text.
  std::wstring GetText(size_t maxUnits) const;
  void SetText(const wchar_t* text);
};

}  // namespace classlib
