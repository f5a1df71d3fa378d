// A stand-table record built from the five figures a projection writes.
#pragma once

#include "shared/Declarations.h"

inline StandRecord Rec(float age, float h, float ba, float n, float v) {
    StandRecord r;
    r.Age = age;
    r.TopHeight = h;
    r.BasalArea = ba;
    r.Stocking = n;
    r.Volume = v;
    return r;
}
