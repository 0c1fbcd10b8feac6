// Page controls: pages with a row of tabs, one page shown at a time.
#include <QFontMetrics>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Menus.h"

namespace {
// Keeps an ordered list of sheets and shows at most one of them below a row of tabs it draws
// itself. InsertPage and RemovePage keep the list and each sheet's pageControl_ in step. Changes
// to captions, order, tab visibility or font end in PagesChanged, which places the active sheet
// again and asks for a repaint. Tab positions are not stored: LayTabs works them out anew for
// painting, mouse hits and the page area.
constexpr int kTabPadding = 6;  // either side of a tab's text
constexpr int kFrame = 4;       // between the control's edge and its pages
}  // namespace

// --- Sheets --------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    ControlStyle << csAcceptsControls;
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // Skipped while the page control is being destroyed, since RemovePage would pick and show
    // another page.
    if (pageControl_ && !pageControl_->Destroying()) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    if (pageControl == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    if (pageControl) pageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    pages.erase(pages.begin() + PageIndex());
    // Clamped after the erase, so the largest index puts the sheet last: with 4 pages, index 9
    // becomes 3.
    index = std::clamp(index, 0, static_cast<int>(pages.size()));
    pages.insert(pages.begin() + index, this);
    pageControl_->PagesChanged();
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int n = 0;
    for (TTabSheet* p : pageControl_->pages_) {
        if (p == this) return n;
        // Pages without a tab are not counted: in A, B (tab hidden), C, the tab index of C is 1.
        if (p->tabVisible_) ++n;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_) return;
    // Only the tab goes: an active page stays active and shown when its tab is hidden.
    tabVisible_ = v;
    if (pageControl_) pageControl_->PagesChanged();
}

void TTabSheet::VisibleChanged() {
    // Only the active page shows, whatever the program sets.
    if (Visible() && pageControl_ && pageControl_->active_ != this) {
        SetVisible(false);
        return;
    }
    TWinControl::VisibleChanged();
}

void TTabSheet::TextChanged() {
    // A new caption changes the tab's width, which can change the number of tab rows and so the
    // page area.
    if (pageControl_) pageControl_->PagesChanged();
}

// --- Page control ----------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
    ControlStyle << csAcceptsControls << csOpaque;
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl() {
    MarkDestroying();
    // Sheets freed after this point must not reach back into the page control.
    for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    page->SetParent(this);
    page->SetVisible(false);
    // With no active page, as on the first insert or after SetActivePage(nullptr), the new sheet
    // becomes the active one.
    if (!active_) SetActivePage(page);
    PagesChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    // Taken before the erase to find the successor: of 3 pages, removing the active page 0 shows
    // the former page 1, and removing page 2 gives min(2, 1) = 1, the one before.
    size_t index = static_cast<size_t>(it - pages_.begin());
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (page == active_) {
        // Cleared first so that SetActivePage does not handle the leaving sheet as the old page,
        // and so that an emptied list ends with no active page.
        active_ = nullptr;
        // The next page (or the one before) takes its place.
        if (!pages_.empty()) SetActivePage(pages_[std::min(index, pages_.size() - 1)]);
    }
    if (page->Parent() == this) page->SetParent(nullptr);
    PagesChanged();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet of another page control is ignored; null is accepted and leaves no page shown.
    if (page == active_ || (page && page->pageControl_ != this)) return;
    TTabSheet* old = active_;
    // Set before any visibility changes, because TTabSheet::VisibleChanged hides a sheet again
    // unless it is active_.
    active_ = page;
    if (old) old->SetVisible(false);
    ShowActive();
    Invalidate();
}

void TPageControl::ShowActive() {
    if (!active_) return;
    active_->SetBoundsRect(DisplayRect());
    active_->BringToFront();
    active_->SetVisible(true);
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // Indexes out of range are ignored, except -1, which leaves no page active.
    if (TTabSheet* p = Pages(index)) SetActivePage(p);
    else if (index == -1) SetActivePage(nullptr);
}

void TPageControl::SetMultiLine(bool v) {
    multiLine_ = v;
    PagesChanged();
}

int TPageControl::TabHeight() const { return tabHeight_ > 0 ? tabHeight_ : QFontMetrics(Font()->Q()).height() + 6; }

void TPageControl::SetTabHeight(int h) {
    tabHeight_ = std::max(0, h);
    PagesChanged();
}

void TPageControl::PagesChanged() {
    if (Destroying()) return;
    ShowActive();
    Invalidate();
}

void TPageControl::Resize() {
    ShowActive();
    TCustomControl::Resize();
}

void TPageControl::FontChanged() {
    TCustomControl::FontChanged();
    PagesChanged();
}

std::vector<TPageControl::TabPlace> TPageControl::LayTabs() const {
    std::vector<TabPlace> tabs;
    QFontMetrics fm(Font()->Q());
    const int h = TabHeight();
    int x = 2, row = 0;
    for (TTabSheet* p : pages_) {
        if (!p->TabVisible()) continue;
        // Measured without accelerator marks, as they take no room: a 30 pixel text gives a 42
        // pixel tab.
        int w = fm.horizontalAdvance(StripHotkey(p->Caption()).Q()) + 2 * kTabPadding;
        // The test x > 2 keeps a tab wider than the control on the current row instead of leaving
        // an empty row. At width 100, three 40 pixel tabs start at 2, 42 and, since 82 + 40 > 98,
        // at 2 on the next row.
        if (multiLine_ && x > 2 && x + w > Width() - 2) {
            x = 2;
            ++row;
        }
        tabs.push_back(TabPlace{p, TRect(x, row * h + 2, x + w, (row + 1) * h + 2)});
        x += w;
    }
    return tabs;
}

int TPageControl::TabRows() const {
    std::vector<TabPlace> tabs = LayTabs();
    // The last tab's bottom is rows * height + 2: with height 19 and two rows, (40 - 2) / 19 = 2.
    return tabs.empty() ? 0 : (tabs.back().rect.Bottom - 2) / TabHeight();
}

TRect TPageControl::DisplayRect() const {
    // One row of height 19 puts the pages at 19 + 2 + 4 = 25; without visible tabs they start at
    // 4.
    int top = TabRows() * TabHeight() + (TabRows() ? 2 : 0) + kFrame;
    return TRect(kFrame, top, std::max(kFrame, Width() - kFrame), std::max(top, Height() - kFrame));
}

TRect TPageControl::TabRect(int pageIndex) const {
    TTabSheet* page = Pages(pageIndex);
    // A page with a hidden tab, or an index out of range, matches nothing and gives an empty
    // rectangle.
    for (const TabPlace& t : LayTabs())
        if (t.page == page) return t.rect;
    return TRect();
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    if (button == mbLeft) {
        for (const TabPlace& t : LayTabs()) {
            if (!t.rect.Contains(TPoint(x, y)) || t.page == active_) continue;
            bool allow = true;
            // OnChanging runs before the switch and can refuse it through allow. Setting the
            // active page by program raises neither this nor OnChange.
            if (OnChanging && !InTeardown()) OnChanging(this, allow);
            if (!*alive || !allow) break;
            SetActivePage(t.page);
            if (OnChange && !InTeardown()) OnChange(this);
            if (!*alive) return;
            break;
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    std::vector<TabPlace> tabs = LayTabs();
    // The frame around the pages: raised, open under the active tab.
    TRect frame = DisplayRect();
    frame = TRect(frame.Left - 2, frame.Top - 2, frame.Right + 2, frame.Bottom + 2);
    Frame3D(c, frame, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(c, frame, cl3DLight, clBtnShadow, 1);
    c->SetFont(Font());
    for (const TabPlace& t : tabs) {
        bool active = t.page == active_;
        TRect r = t.rect;
        // The active tab grows 2 pixels left, up and right; the margin of 2 in LayTabs leaves room
        // for this at the top and left edges.
        if (active) r = TRect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1);
        c->Brush()->SetColor(Color());
        c->FillRect(r);
        c->Pen()->SetColor(clBtnHighlight);
        c->MoveTo(r.Left, r.Bottom);
        c->LineTo(r.Left, r.Top);
        c->LineTo(r.Right - 1, r.Top);
        c->Pen()->SetColor(cl3DDkShadow);
        c->MoveTo(r.Right - 1, r.Top + 1);
        c->LineTo(r.Right - 1, r.Bottom);
        c->Pen()->SetColor(clBtnShadow);
        c->MoveTo(r.Right - 2, r.Top + 1);
        c->LineTo(r.Right - 2, r.Bottom);
        c->Brush()->SetStyle(bsClear);
        UnicodeString caption = t.page->Caption();
        TRect text = r;
        DrawText(c->Handle(), caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // Back to solid, since the clear style was only for drawing the text.
        c->Brush()->SetStyle(bsSolid);
    }
}
