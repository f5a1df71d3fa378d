// Small helpers shared by the engine's procedures.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace engine {

// A 32-bit float working value: computed in double, rounded on assignment; a
// value beyond the float range (or not a number) is the overflow error, as
// rt::CSng has it. Inline, because the engine rounds at nearly every step.
inline float Sng(double x) {
    if (!(std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()))) rt::Raise(rt::ErrOverflow);
    return static_cast<float>(x);
}

// The trap of a procedure that reports: shows text & reason in the shared
// message box, then writes the log line of the site.
inline void ShowAndLog(Session& s, const TrapSite& site, const rt::RuntimeError& e, int line,
                       const std::string& text, int16_t style, const char* title) {
    Misc::ShowMsg(s, text, style, title);
    LogTrap(s, site, e, line);
}

// The message text "<prefix><description>." of a trapped error.
inline std::string Reason(const char* prefix, const rt::RuntimeError& e) {
    return std::string(prefix) + e.description() + ".";
}

}  // namespace engine

