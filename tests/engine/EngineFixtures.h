// Helpers for the engine tests: a session with a model loaded and a stand
// table holding its header element.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Grow.h"
#include "support/Fixtures.h"

// A test session with model `index` loaded, VCF = 1 and a stand table that
// holds only its header element, as after start-up.
struct EngineSession : TestSession {
    explicit EngineSession(int index) {
        EXPECT_TRUE(Grow::GetModel(s, static_cast<int16_t>(index), 0));
        s.D.VCF = 1;
        s.D.StandTable.ReDim(0, 0);
        s.D.ThinRow.ReDim(0, 0);
        s.D.GrowFlags = {true, true};
    }
    Declarations& D() { return s.D; }
    std::string Log() const { return dir.Read("ErrorLog.txt"); }
    // The one box shown, checked for its text, style and title.
    void ExpectOneBox(const std::string& prompt, int style, const std::string& title) const {
        ASSERT_EQ(msgs->boxes.size(), 1u);
        EXPECT_EQ(msgs->boxes[0].prompt, prompt);
        EXPECT_EQ(msgs->boxes[0].style, style);
        EXPECT_EQ(msgs->boxes[0].title, title);
    }
};

// The log line of a trapped error at the fixed test clock.
inline std::string LogLine(int number, const std::string& description, int line, const std::string& location) {
    return "Error # :" + std::to_string(number) + "  " + description + " in line " + std::to_string(line) +
           location + " 14/03/2026 09:26:53\r\n";
}

inline constexpr const char* kLongTitle = "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
inline constexpr const char* kShortTitle = "OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
