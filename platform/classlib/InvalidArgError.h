#pragma once
// The class library's invalid-argument error: raised for an index outside a
// collection. It is the one error the library throws.

#include <stdexcept>

namespace classlib {

class CInvalidArgError : public std::invalid_argument {
 public:
  explicit CInvalidArgError(const char* what) : std::invalid_argument(what) {}
};

}  // namespace classlib
