// The check that controls alike share one face: a control given the same
// steps as another shows each picture without drawing a face of its own, and
// leaves its canvas as drawing the face leaves the other's, so that whatever
// draws on it next sees no difference.
#pragma once

#include <gtest/gtest.h>

#include "Graphics.h"

namespace hvtest {

inline void ExpectSameCanvas(TCanvas* got, TCanvas* want) {
    EXPECT_EQ(got->PenPos(), want->PenPos());
    EXPECT_EQ(got->Pen()->Color(), want->Pen()->Color());
    EXPECT_EQ(got->Pen()->Width(), want->Pen()->Width());
    EXPECT_EQ(got->Brush()->Color(), want->Brush()->Color());
    EXPECT_EQ(got->Brush()->Style(), want->Brush()->Style());
    EXPECT_EQ(got->CopyMode(), want->CopyMode());
    EXPECT_TRUE(got->Font()->Q() == want->Font()->Q());
    EXPECT_EQ(got->Font()->Color(), want->Font()->Color());
}

// Control a follows the steps (each has a name and a set), drawing its
// faces; b is given each step after a and must draw none. check(control,
// step) tells what the picture shows after the step; same(a, b) checks
// what else the face carries beside the picture.
template <class C, class Steps, class Check, class Same>
void ExpectFacesShared(C* a, C* b, const Steps& steps, Check check, Same same) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.set(a);
        a->RefreshCmpImg(nullptr);
        check(a, step);
        const unsigned long long drawn = C::FacesDrawn();
        step.set(b);
        b->RefreshCmpImg(nullptr);
        check(b, step);
        EXPECT_EQ(C::FacesDrawn(), drawn) << "b drew a face a had drawn";
        EXPECT_TRUE(b->GetDBuf()->Image() == a->GetDBuf()->Image());
        same(a, b);
        ExpectSameCanvas(b->GetDBuf()->Canvas(), a->GetDBuf()->Canvas());
    }
}

}  // namespace hvtest
