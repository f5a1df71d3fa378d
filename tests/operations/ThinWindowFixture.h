// The thinning window in a session of its own, without the main window: a
// stand table and a grid to load rows from.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>

#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "shared/FlexGridData.h"
#include "shared/Misc.h"
#include "support/Fixtures.h"

inline std::string T(const QLineEdit* w) { return w->text().toStdString(); }
inline std::string T(const QLabel* w) { return w->text().toStdString(); }

struct ThinFixture : ::testing::Test {
    TestSession t;
    Session& s = t.s;
    FlexGridData grid{1, 26};
    ThinFixture() { s.Windows = std::make_unique<WindowRegistry>(s); }

    frmThin& Thin() { return ThinWindow(s); }

    // The stand table: header, then the given rows; the grid's current row r.
    void Table(std::initializer_list<StandRecord> rows, int current) {
        s.D.StandTable.ReDim(0, static_cast<long>(rows.size()));
        long i = 1;
        for (const auto& r : rows) s.D.StandTable(i++) = r;
        grid.SetRows(static_cast<int>(rows.size()) + 1);
        grid.SetRow(current);
    }
    static StandRecord Growth(float age, float h, float g, float n, float v) {
        StandRecord r;
        r.Age = age, r.TopHeight = h, r.BasalArea = g, r.Stocking = n, r.Volume = v;
        return r;
    }
    std::string Log() { return t.dir.Read("ErrorLog.txt"); }
    // Types the three removal and the three post-thinning boxes.
    static void Fill(frmThin& w, std::array<const char*, 6> texts) {
        QLineEdit* const boxes[] = {w.txtRemB, w.txtRemN, w.txtRemV, w.txtPostB, w.txtPostN, w.txtPostV};
        for (std::size_t i = 0; i < 6; ++i) boxes[i]->setText(texts[i]);
    }
};

