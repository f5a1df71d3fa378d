// Reading and writing one element of a row-flag array (rt::Array<bool> holds
// its flags packed, so it gives no reference to one).
#pragma once

#include "shared/VbArray.h"

namespace rowflags {

inline bool Get(const rt::Array<bool>& a, long i) {
    if (!a.InBounds(i)) rt::Raise(rt::ErrSubscript);
    return *(a.begin() + (i - a.LBound()));
}

inline void Set(rt::Array<bool>& a, long i, bool value) {
    if (!a.InBounds(i)) rt::Raise(rt::ErrSubscript);
    *(a.begin() + (i - a.LBound())) = value;
}

}  // namespace rowflags
