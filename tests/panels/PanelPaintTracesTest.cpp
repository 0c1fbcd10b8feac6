// Each panel of the second half traces its own Paint under its class name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Aecpanel.h"
#include "Assignpanel.h"
#include "Auxmixpanel.h"
#include "Auxmonipanel.h"
#include "Auxpanel.h"
#include "Auxtbpanel.h"
#include "Dlypanel.h"
#include "Dnotchpanel.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Matrixpanel.h"
#include "Oscfreqpanel.h"
#include "Outputpanel.h"
#include "TestSupport.h"

namespace {

// Builds the panels of a table one after another on a form of their own, forces a repaint and
// compares the debug lines that open and close Paint. The output hook is set after the form has
// been shown and pumped, so lines from showing it are not counted. It is put back before the lines
// are judged.
TEST(PanelPaintTraces, EachPanelNamesItselfAroundItsPaint) {
    struct Case {
        const char* name;
        std::function<TParamPanel*(TComponent*)> make;
    };
    const Case cases[] = {
        {"TDlyPanel", [](TComponent* o) { return new TDlyPanel(o, 3); }},
        {"TDNotchPanel", [](TComponent* o) { return new TDNotchPanel(o); }},
        {"TOscFreqPanel", [](TComponent* o) { return new TOscFreqPanel(o, 3); }},
        {"TAecPanel", [](TComponent* o) { return new TAecPanel(o, 1); }},
        {"TAuxPanel", [](TComponent* o) { return new TAuxPanel(o, 3); }},
        {"TAuxMixPanel", [](TComponent* o) { return new TAuxMixPanel(o, 3); }},
        {"TMatrixPanel", [](TComponent* o) { return new TMatrixPanel(o, 3); }},
        {"TAuxMoniPanel", [](TComponent* o) { return new TAuxMoniPanel(o); }},
        {"TAuxTbPanel", [](TComponent* o) { return new TAuxTbPanel(o); }},
        {"TOutputPanel", [](TComponent* o) { return new TOutputPanel(o); }},
        {"TAssignPanel", [](TComponent* o) { return new TAssignPanel(o, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        form.SetBounds(0, 0, 900, 760);
        // The form is the owner as well as the parent, so the panel goes with it at the end of the
        // pass.
        TParamPanel* panel = c.make(&form);
        panel->SetParent(&form);
        hvtest::ShowActive(&form);
        hvtest::Pump(20);
        std::vector<std::string> lines;
        TDebugOutputHook previous = SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
        panel->Repaint();
        hvtest::Pump(20);
        // The hook writes into the local vector by reference, so the previous one must be back
        // before that vector goes out of scope.
        SetDebugOutputHook(previous);
        const std::string start = std::string(c.name) + "::Paint start";
        const std::string end = std::string(c.name) + "::Paint end";
        int starts = 0, ends = 0;
        for (const std::string& l : lines) {
            // The text is searched for inside the line, so anything printed around it does not
            // matter; a match adds 1.
            starts += l.find(start) != std::string::npos;
            ends += l.find(end) != std::string::npos;
        }
        EXPECT_GE(starts, 1);
        // A repaint may come more than once, so the number is left open; equal counts with at
        // least one start also prove at least one end.
        EXPECT_EQ(starts, ends);
    }
}

}  // namespace
