// The main window's handle on a real view, as the view hosting keeps it: for
// tests and benchmarks that hand a view to the main window by hand.
#pragma once

#include "Hvview.h"

namespace hvtest {

class ViewHandle : public IHvView {
public:
    explicit ViewHandle(TControl* view) : view_(view) {}
    TControl* ViewControl() override { return view_; }

private:
    TControl* view_;
};

}  // namespace hvtest
