// Reading and writing one element of a row-flag array (rt::Array<bool> holds
// its flags packed, so it gives no reference to one).
#pragma once

#include "shared/VbArray.h"

namespace rowflags {

inline bool Get(const rt::Array<bool>& a, long i) {
    return a(i);
}

inline void Set(rt::Array<bool>& a, long i, bool value) {
    a(i) = value;
}

}  // namespace rowflags
