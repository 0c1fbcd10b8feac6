// Joins the region of every paint event of a window's client area, for as
// long as it lives.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "Controls.h"

namespace hvtest {

class PaintRegionLog : public QObject {
public:
    explicit PaintRegionLog(TWinControl* window) : window_(window) {
        window_->ClientWidget()->installEventFilter(this);
    }
    ~PaintRegionLog() override { window_->ClientWidget()->removeEventFilter(this); }
    PaintRegionLog(const PaintRegionLog&) = delete;
    PaintRegionLog& operator=(const PaintRegionLog&) = delete;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion painted;

private:
    TWinControl* window_;
};

}  // namespace hvtest
