// A knob set-up row whose every field differs from a new knob's own values,
// and the check that each field arrived in the knob property of its name.
#pragma once

#include <gtest/gtest.h>

#include "Knobeditex.h"

namespace hvtest {

inline constexpr TPnlTypeIni kEveryFieldRow{
    -20, 40, 10, 25, 0, 2.5f, 2, TKnobImage::kRed, RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};

// Every field but the image, which not every owner takes.
inline void ExpectKnobTakesRow(const TKnobEdit* k, const TPnlTypeIni& row) {
    EXPECT_EQ(k->Min(), row.Min);
    EXPECT_EQ(k->Max(), row.Max);
    EXPECT_EQ(k->Ref(), row.Ref);
    EXPECT_EQ(k->Nominal(), row.Nominal);
    EXPECT_EQ(k->Direction(), row.Direction);
    EXPECT_FLOAT_EQ(k->Response(), row.Response);
    EXPECT_EQ(k->Type(), row.Type);
    EXPECT_EQ(k->UpperColor(), row.UpperColor);
    EXPECT_EQ(k->LowerColor(), row.LowerColor);
    EXPECT_EQ(k->StartColor(), row.StartColor);
}

}  // namespace hvtest
