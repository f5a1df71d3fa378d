// The lines of the error log of a test's application folder.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/Fixtures.h"

// Date and time that the test session's fixed clock and locale append.
inline const std::string kStamp = " 14/03/2026 09:26:53";

// The log's lines without their CR LF ends (none when there is no log).
inline std::vector<std::string> LogLines(const TempDir& dir) {
    std::vector<std::string> out;
    std::istringstream in(dir.Read("ErrorLog.txt"));
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}
