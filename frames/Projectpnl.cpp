/*
 * Shows and edits the mute and fader groups, the system message log and the project's name, date
 * and note. SetSimpleMode picks the layout, and with it the data record that Refresh and
 * StoredGroupName read, so a change of model needs it before Refresh. The two group grids share
 * their code through mute_ and fader_, each bundling a grid, a name edit and the number of the
 * group being renamed, -1 for none. Edits change the controls and go out as events; nothing here
 * writes the data records. Log lines enter through AddSysMsg, and a timer trims them later.
 */
#include "Projectpnl.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Consolecolor.h"
#include "Dialogstyle.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Permission.h"

namespace {

constexpr TColor kFrameColor = kConsoleColor;
constexpr TColor kBandColor = kTitleGrey;
constexpr TColor kGridFixedColor = kSlateColor;
constexpr int kDesignWidth = 781;
constexpr int kDesignHeight = 748;
// Taken off the widths in the layout without groups: 781 - 246 leaves 535.
constexpr int kNarrowing = 246;
constexpr int kGridRowHeight = 15;
constexpr int kNameEditWidth = 140;
constexpr int kGroupNameLength = 8;
constexpr int kHv470Groups = 4;
constexpr int kOldGroups = 8;
constexpr int kHv470Channels = 16;
constexpr int kOldChannels = 32;
const char16_t kMark[] = u"\u25CF";  // "●"

TStaticText* MakeBand(TFrame* frame, const char* name, int textId, int top) {
    auto* t = new TStaticText(frame);
    t->Name = name;
    t->SetParent(frame);
    t->SetAutoSize(false);
    t->SetBounds(0, top, kDesignWidth, 20);
    t->SetTransparent(false);
    t->SetColor(kBandColor);
    t->Font()->SetColor(clBlack);
    // A textId of 0 means no caption, as for the data row's band.
    if (textId) t->SetCaption(LoadResStr(textId));
    return t;
}

TLabel* MakeLabel(TFrame* frame, const char* name, int textId, int top) {
    auto* l = new TLabel(frame);
    l->Name = name;
    l->SetParent(frame);
    l->SetAutoSize(false);
    l->SetBounds(8, top, 108, 17);
    l->SetTransparent(true);
    l->Font()->SetColor(clSilver);
    l->SetCaption(LoadResStr(textId));
    return l;
}

// Leaves the column and row counts to LayOutGrids, which sets them for the model. With default
// drawing off, GridDrawCell has to paint each cell.
TStringGrid* MakeGroupGrid(TFrame* frame, const char* name, int top, int height) {
    auto* g = new TStringGrid(frame);
    g->Name = name;
    g->SetParent(frame);
    g->SetBounds(0, top, kDesignWidth, height);
    g->SetBorderStyle(bsNone);
    g->SetScrollBars(ssNone);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(kGridRowHeight);
    g->SetDefaultDrawing(false);
    g->SetColor(clWhite);
    g->SetFixedColor(kGridFixedColor);
    g->Font()->SetName("Tahoma");
    g->Font()->SetHeight(-11);
    g->Font()->SetColor(clSilver);
    g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    return g;
}

TEdit* MakeNameEdit(TFrame* frame, const char* name) {
    auto* e = new TEdit(frame);
    e->Name = name;
    e->SetParent(frame);
    // One pixel higher than a grid row; OpenNameEdit moves it over the name cell when it is
    // needed.
    e->SetBounds(0, 0, kNameEditWidth, kGridRowHeight + 1);
    e->SetMaxLength(kGroupNameLength);
    e->SetImeMode(imDisable);
    e->SetVisible(false);
    return e;
}

TImageBtn* MakeButton(TFrame* frame, const char* name, int left, int top) {
    auto* b = new TImageBtn(frame);
    b->Name = name;
    b->SetParent(frame);
    b->SetBounds(left, top, 120, 24);
    b->SetColor(kGridFixedColor);
    b->Font()->SetName("Tahoma");
    b->Font()->SetHeight(-12);
    b->Font()->SetColor(clSilver);
    return b;
}

// A field of `size` bytes as text up to its first zero byte; a full field
// has none, and its length is the limit.
UnicodeString FieldText(const char* field, size_t size) {
    // In a field of 8 bytes, "VOCAL" and its zero give n = 5. "ORCHESTR" fills the field, so
    // memchr finds nothing and n is 8; a plain string read would run on into the next field.
    const void* zero = std::memchr(field, 0, size);
    const size_t n = zero ? static_cast<const char*>(zero) - field : size;
    return UnicodeString(AnsiString(std::string(field, n)));
}

// Any other mode takes the older family's record and sizes; MODEL_KIND_HV180 is tested separately,
// as it shows no groups at all.
bool IsHv470Layout(BYTE mode) { return mode == MODEL_KIND_HV470; }

}  // namespace

// Creates and places the controls first, records their design positions next and binds the
// handlers last, so that the default texts set on the way raise no change events.
TFmProjectPnl::TFmProjectPnl(TComponent* owner) : TFrame(owner), SysMsgList(std::make_unique<TStringList>()) {
    Name = "FmProjectPnl";
    SetBounds(0, 0, kDesignWidth, kDesignHeight);
    SetColor(kFrameColor);
    StyleFont(*this, 12, clSilver);

    LblMuteGrp = MakeBand(this, "LblMuteGrp", 3900, 2);
    GridTitle = new TStringGrid(this);
    GridTitle->Name = "GridTitle";
    GridTitle->SetParent(this);
    GridTitle->SetBounds(0, 23, kDesignWidth, 19);
    GridTitle->SetBorderStyle(bsNone);
    GridTitle->SetScrollBars(ssNone);
    GridTitle->SetColCount(2);
    GridTitle->SetRowCount(2);
    GridTitle->SetDefaultRowHeight(18);
    GridTitle->SetColWidths(0, 154);
    // 154 + 627 fills the frame's 781, and 154 is also the first column's width in the HV470
    // layout of the grids below. Of the two rows of 18 only the first shows in a height of 19.
    GridTitle->SetColWidths(1, 627);
    GridTitle->SetDefaultDrawing(false);
    GridTitle->SetFixedColor(kGridFixedColor);
    GridTitle->Font()->SetName("Tahoma");
    GridTitle->Font()->SetHeight(-11);
    GridTitle->Font()->SetColor(clSilver);
    GridTitle->SetCells(1, 0, LoadResStr(3915));
    GridTitle->OnDrawCell = [this](TObject*, int c, int r, TRect rect, TGridDrawState) {
        TCanvas* canvas = GridTitle->Canvas();
        canvas->Brush()->SetColor(GridTitle->FixedColor());
        canvas->FillRect(rect);
        const UnicodeString t = GridTitle->Cells(c, r);
        canvas->Font()->SetColor(GridTitle->Font()->Color());
        canvas->TextOut((rect.Left + rect.Right) / 2 - canvas->TextWidth(t) / 2, rect.Top + 2, t);
    };

    GridMuteGrp = MakeGroupGrid(this, "GridMuteGrp", 42, 145);
    GridFaderGrp = MakeGroupGrid(this, "GridFaderGrp", 187, 145);
    EditMuteGrp = MakeNameEdit(this, "EditMuteGrp");
    EditFaderGrp = MakeNameEdit(this, "EditFaderGrp");

    LblSysMsg = MakeBand(this, "LblSysMsg", 3901, 387);
    EdtSysMsg = new TMemo(this);
    EdtSysMsg->Name = "EdtSysMsg";
    EdtSysMsg->SetParent(this);
    EdtSysMsg->SetBounds(0, 413, kDesignWidth, 50);
    EdtSysMsg->SetReadOnly(true);
    EdtSysMsg->SetScrollBars(ssVertical);
    EdtSysMsg->SetImeMode(imDisable);
    EdtSysMsg->Clear();
    TimerSysMsg = new TTimer(this);
    TimerSysMsg->SetInterval(300);
    // Off until AddSysMsg starts it; an empty log needs no trimming.
    TimerSysMsg->SetEnabled(false);

    // The data row: no command is bound to it, so it stays hidden in every
    // layout (the File menu carries loading, saving and clearing).
    LblDataSave = MakeBand(this, "LblDataSave", 0, 470);
    BtnLoad = MakeButton(this, "BtnLoad", 8, 494);
    BtnSave = MakeButton(this, "BtnSave", 134, 494);
    BtnClear = MakeButton(this, "BtnClear", 260, 494);
    for (TControl* c : {static_cast<TControl*>(LblDataSave), static_cast<TControl*>(BtnLoad),
                        static_cast<TControl*>(BtnSave), static_cast<TControl*>(BtnClear)})
        c->SetVisible(false);
    BtnDownload = MakeButton(this, "BtnDownload", 8, 472);
    BtnDownload->SetCaption(LoadResStr(3916));
    BtnDownload->SetEnabled(false);

    LblPrjInf = MakeBand(this, "LblPrjInf", 3903, 504);
    LblPrjName = MakeLabel(this, "LblPrjName", 3904, 532);
    EdtPrjName = new TEdit(this);
    EdtPrjName->Name = "EdtPrjName";
    EdtPrjName->SetParent(this);
    EdtPrjName->SetBounds(120, 530, 640, 22);
    EdtPrjName->SetMaxLength(64);
    EdtPrjName->SetText(LoadResStr(3910));
    LblPrjDate = MakeLabel(this, "LblPrjDate", 3905, 560);
    PrjDate = new TDateTimePicker(this);
    PrjDate->Name = "PrjDate";
    PrjDate->SetParent(this);
    PrjDate->SetBounds(120, 558, 130, 22);
    PrjDate->SetKind(dtkDate);
    PrjTime = new TDateTimePicker(this);
    PrjTime->Name = "PrjTime";
    PrjTime->SetParent(this);
    PrjTime->SetBounds(256, 558, 100, 22);
    PrjTime->SetKind(dtkTime);
    PrjTime->SetDateMode(dmUpDown);
    LblPrjNote = MakeLabel(this, "LblPrjNote", 3906, 588);
    EdtPrjNote = new TMemo(this);
    EdtPrjNote->Name = "EdtPrjNote";
    EdtPrjNote->SetParent(this);
    EdtPrjNote->SetBounds(120, 586, 640, 150);
    EdtPrjNote->SetMaxLength(1000);
    EdtPrjNote->SetScrollBars(ssVertical);
    EdtPrjNote->Clear();
    EdtPrjNote->Lines()->Add(LoadResStr(3911));
    // The boxes keep the window colours: dark text on white.
    for (TWinControl* box : std::initializer_list<TWinControl*>{EditMuteGrp, EditFaderGrp, EdtSysMsg, EdtPrjName,
                                                                PrjDate, PrjTime, EdtPrjNote})
        box->Font()->SetColor(clBlack);
    LoadDialog = new TOpenDialog(this);
    SaveDialog = new TSaveDialog(this);

    // Each side points at the frame's own grid, edit and group number, so one set of functions
    // serves both. The closing flag marks the fader side, where a channel may belong to one group
    // at most.
    mute_ = {GridMuteGrp, EditMuteGrp, &MuteEditGroup, {}, {}, {}, false};
    fader_ = {GridFaderGrp, EditFaderGrp, &FaderEditGroup, {}, {}, {}, true};
    // Taken once, after the controls are placed. SetSimpleMode works out each layout from these
    // values and not from the current positions, so repeated mode changes do not add up.
    design_ = {LblSysMsg->Top(),      EdtSysMsg->Top(),    EdtSysMsg->Height(),  GridFaderGrp->Top(),
               GridMuteGrp->Height(), LblSysMsg->Width(),  LblDataSave->Width(), LblPrjInf->Width(),
               EdtSysMsg->Width(),    EdtPrjName->Width(), EdtPrjNote->Width()};
    LayOutGrids(kOldChannels + 1, 90, 20, kOldGroups + 1);

    for (TGroupSide* side : {&mute_, &fader_}) {
        // The handlers keep a pointer to the side, which stays valid because both sides are
        // members of the frame.
        side->grid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
            GridDrawCell(s, c, r, rect, st);
        };
        side->edit->OnKeyDown = [this, side](TObject*, WORD& key, TShiftState) { NameEditKeyDown(*side, key); };
    }
    GridMuteGrp->SetCells(0, 0, LoadResStr(3912));
    GridFaderGrp->SetCells(0, 0, LoadResStr(3913));
    GridMuteGrp->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridMuteGrpMouseDown(s, b, sh, x, y);
    };
    GridFaderGrp->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridFaderGrpMouseDown(s, b, sh, x, y);
    };
    GridMuteGrp->OnDblClick = [this](TObject* s) { GridMuteGrpDblClick(s); };
    GridFaderGrp->OnDblClick = [this](TObject* s) { GridFaderGrpDblClick(s); };
    EditMuteGrp->OnChange = [this](TObject* s) { CtlEditMuteGrpNameChange(s); };
    EditFaderGrp->OnChange = [this](TObject* s) { CtlEditFaderGrpNameChange(s); };
    EditMuteGrp->OnExit = [this](TObject* s) { EditMuteGrpExit(s); };
    EditFaderGrp->OnExit = [this](TObject* s) { EditFaderGrpExit(s); };
    TimerSysMsg->OnTimer = [this](TObject* s) { TimerSysMsgTimer(s); };
    PrjDate->OnChange = [this](TObject* s) { PrjDateChange(s); };
    PrjTime->OnChange = [this](TObject* s) { PrjDateChange(s); };
    EdtPrjName->OnChange = [this](TObject* s) { EdtPrjNameChange(s); };
    EdtPrjNote->OnChange = [this](TObject* s) { EdtPrjNoteChange(s); };
    BtnDownload->OnClick = [this](TObject* s) { BtnDownloadClick(s); };
}

TFmProjectPnl::~TFmProjectPnl() = default;

// --- layout ----------------------------------------------------------------------------------

void TFmProjectPnl::LayOutGrids(int columns, int firstWidth, int otherWidth, int rows) {
    // Both layouts come to the same width: 90 + 32 * 20 = 730 plus 33 grid lines, and 154 + 16 *
    // 37 = 746 plus 17 lines, make 763 of the 781 available.
    for (TStringGrid* g : {GridMuteGrp, GridFaderGrp}) {
        g->SetColCount(columns);
        g->SetRowCount(rows);
        g->SetColWidths(0, firstWidth);
        for (int c = 1; c < columns; ++c) g->SetColWidths(c, otherWidth);
    }
}

// Arranges the page for a model: without groups for the HV180, with 4 groups by 16 channels for
// the HV470, and with 8 by 32 for any other mode. It only lays out; the cells are filled by
// Refresh.
void TFmProjectPnl::SetSimpleMode(int mode) {
    SimpleMode = static_cast<BYTE>(mode);
    // An open name edit sits over a row of the old layout and holds its group number, so it is
    // dropped, unreported, before the rows change.
    EndNameEdit();
    const bool groups = SimpleMode != MODEL_KIND_HV180;
    for (TControl* c : {static_cast<TControl*>(LblMuteGrp), static_cast<TControl*>(GridTitle),
                        static_cast<TControl*>(GridMuteGrp), static_cast<TControl*>(GridFaderGrp)})
        c->SetVisible(groups);
    const int narrow = groups ? 0 : kNarrowing;
    // Without groups the message band moves up to where the mute band was: 387 - 2 = 385. The
    // memo's top goes from 413 to 28 and its height from 50 to 435, so its lower edge stays at 463
    // and what lies below need not move.
    const int shift = groups ? 0 : design_.sysMsgTop - LblMuteGrp->Top();
    LblSysMsg->SetBounds(0, design_.sysMsgTop - shift, design_.sysMsgWidth - narrow, LblSysMsg->Height());
    EdtSysMsg->SetBounds(0, design_.sysMsgEditTop - shift, design_.sysMsgEditWidth - narrow,
                         design_.sysMsgEditHeight + shift);
    SetWidth(kDesignWidth - narrow);
    LblDataSave->SetWidth(design_.dataSaveWidth - narrow);
    LblPrjInf->SetWidth(design_.prjInfWidth - narrow);
    EdtPrjName->SetWidth(design_.prjNameWidth - narrow);
    EdtPrjNote->SetWidth(design_.prjNoteWidth - narrow);
    // The operation-log download is the HV470's.
    BtnDownload->SetVisible(IsHv470Layout(SimpleMode));
    // The grids are hidden here and Refresh skips them too, so they may keep the sizes of the
    // previous layout.
    if (!groups) return;

    if (IsHv470Layout(SimpleMode)) {
        // (145 + 17) / 2 = 81, enough for five rows of 15 with a line each, which take 80.
        const int height = (design_.gridHeight + 17) / 2;
        // 187 + 17 - 80 = 124, one pixel below the mute grid, which now ends at 42 + 81 = 123.
        GridFaderGrp->SetTop(design_.faderTop + 17 - 80);
        GridMuteGrp->SetHeight(height);
        GridFaderGrp->SetHeight(height);
        LayOutGrids(kHv470Channels + 1, 154, 37, kHv470Groups + 1);
        // Stays disabled until UpdatePermit has looked at the connection mode, so that has to run
        // after a switch to this layout.
        BtnDownload->SetEnabled(false);
    } else {
        // The mute grid at 42 with its full height of 145 ends at 187, just where the fader grid
        // starts.
        GridFaderGrp->SetTop(design_.faderTop);
        GridMuteGrp->SetHeight(design_.gridHeight);
        GridFaderGrp->SetHeight(design_.gridHeight);
        // All eight groups of the older family show: nine rows fill the grid.
        LayOutGrids(kOldChannels + 1, 90, 20, kOldGroups + 1);
    }
}

// --- filling ---------------------------------------------------------------------------------

void TFmProjectPnl::Refresh() {
    // Fills the grids from the record of the current model, then the project fields from the
    // application data. The group part is skipped for the HV180, the project part runs for all
    // models.
    if (SimpleMode != MODEL_KIND_HV180) {
        const bool hv470 = IsHv470Layout(SimpleMode);
        const int channels = hv470 ? kHv470Channels : kOldChannels;
        const int groups = hv470 ? kHv470Groups : kOldGroups;
        for (int i = 1; i <= channels; ++i) {
            GridMuteGrp->SetCells(i, 0, UnicodeString(i));
            GridFaderGrp->SetCells(i, 0, UnicodeString(i));
        }
        for (int g = 1; g <= groups; ++g) {
            // The prefix is three characters for group numbers 1 to 8, hence the cut at 3 + 8
            // below: " 2 " and "STRINGS LOW" become " 2 STRINGS ".
            const UnicodeString mute = UnicodeString().sprintf(" %d ", g) + StoredGroupName(false, g - 1);
            const UnicodeString fader = UnicodeString().sprintf(" %d ", g) + StoredGroupName(true, g - 1);
            // The older family's names are 8 bytes; the HV470's title shows
            // the first 8 of its 16.
            GridMuteGrp->SetCells(0, g, hv470 ? mute.SubString(1, 3 + kGroupNameLength) : mute);
            GridFaderGrp->SetCells(0, g, hv470 ? fader.SubString(1, 3 + kGroupNameLength) : fader);
        }
        for (int i = 1; i <= channels; ++i) {
            // Sized for the larger family and zeroed. The HV470 fills the first four entries, and
            // the loop over groups below reads no further than those.
            int member[kOldGroups] = {};
            int faderGroup = 0;
            if (hv470) {
                // HV470 columns stand for the matrix channels: column 1 reads the row at
                // Matrix.First and column 16 the one 15 further on. The older family counts from
                // row 0.
                const GST_CMN_CSLSTS_TBL_HV470& row = GetCurDataHv470()->ChStatus[Hv470Ch::Matrix.First + i - 1];
                for (int g = 0; g < kHv470Groups; ++g) member[g] = row.MuteGrp[g];
                faderGroup = row.FaderGrp;
            } else {
                const GST_CMN_CSLSTS_TBL& row = GetCurData()->ChStatus[i - 1];
                for (int g = 0; g < kOldGroups; ++g) member[g] = row.MuteGrp[g];
                faderGroup = row.FaderGrp;
            }
            // The two fields are coded differently. MuteGrp has a flag per group, so a channel can
            // have several marks; FaderGrp holds one group number counted from 1, so 0 matches no
            // row and leaves the column empty.
            for (int g = 1; g <= groups; ++g) {
                GridMuteGrp->SetCells(i, g, member[g - 1] == 1 ? UnicodeString(kMark) : UnicodeString());
                GridFaderGrp->SetCells(i, g, faderGroup == g ? UnicodeString(kMark) : UnicodeString());
            }
        }
    }

    const APP_CONFIG_DATA* cfg = GetAppData();
    const UnicodeString date = FieldText(cfg->ProjectDate, sizeof cfg->ProjectDate);
    TDateTime dt;
    bool shown = false;
    // The seconds are characters 13 and 14, counted from 1, so a shorter text cannot be split. A
    // year of "0000" counts as never set.
    if (date.Length() >= 14 && date.SubString(1, 4) != UnicodeString("0000")) {
        // "YYYYMMDDhhmmss" as the class library's short form "YYYY/MM/DD hh:mm:ss".
        const UnicodeString text = date.SubString(1, 4) + "/" + date.SubString(5, 2) + "/" + date.SubString(7, 2) +
                                   " " + date.SubString(9, 2) + ":" + date.SubString(11, 2) + ":" +
                                   date.SubString(13, 2);
        shown = TryStrToDateTime(text, dt);
    }
    if (shown) {
        ShowDateTime(dt);
    } else {
        // A date never set, or one that does not convert: now, reported so
        // that the project takes it.
        ShowDateTime(Now());
        // Called by hand after both pickers are set, because it reads the date and time back from
        // them; the sender is ignored.
        PrjDateChange(PrjDate);
    }
    // Only a text that differs is set: a repaint while the operator types
    // leaves the caret where it is.
    const UnicodeString name = FieldText(cfg->ProjectName, sizeof cfg->ProjectName);
    if (EdtPrjName->Text() != name) EdtPrjName->SetText(name);
    EdtPrjNote->SetText(FieldText(cfg->ProjectComment, sizeof cfg->ProjectComment));
}

void TFmProjectPnl::ShowDateTime(TDateTime dt) {
    PrjDate->SetDateTime(dt);
    PrjTime->SetDateTime(dt);
}

// Reads the name from the record that SimpleMode selects. The group counts from 0, one less than
// its grid row, and a number out of range gives an empty text instead of reading past the name
// table.
UnicodeString TFmProjectPnl::StoredGroupName(bool fader, int group) const {
    if (IsHv470Layout(SimpleMode)) {
        if (group < 0 || group >= kHv470Groups) return UnicodeString();
        const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
        return fader ? FieldText(cur->FaderGrpName[group], sizeof cur->FaderGrpName[group])
                     : FieldText(cur->MuteGrpName[group], sizeof cur->MuteGrpName[group]);
    }
    if (group < 0 || group >= kOldGroups) return UnicodeString();
    const GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
    return fader ? FieldText(cur->FaderGrpName[group], sizeof cur->FaderGrpName[group])
                 : FieldText(cur->MuteGrpName[group], sizeof cur->MuteGrpName[group]);
}

// --- group cells -----------------------------------------------------------------------------

void TFmProjectPnl::GridMuteGrpMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { ToggleCell(mute_, X, Y); }

void TFmProjectPnl::GridFaderGrpMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    ToggleCell(fader_, X, Y);
}

// Flips the mark under the pointer and reports the new state. Both numbers go out counted from 0:
// column 5, row 2 is channel 4, group 1.
void TFmProjectPnl::ToggleCell(TGroupSide& side, int X, int Y) {
    // Kept before the early return, because a press on the name column toggles nothing but may
    // begin the double click that OpenNameEdit places by this point.
    side.lastPress = TPoint(X, Y);
    const TGridCoord cell = side.grid->MouseCoord(X, Y);
    // Column 0 holds the names and row 0 the channel numbers; a point outside the cells gives -1,
    // so this test covers it too.
    if (cell.X <= 0 || cell.Y <= 0) return;
    TStringGrid* g = side.grid;
    const int channel = cell.X - 1;
    const UnicodeString mark(kMark);
    // Mute groups are independent, so one cell changes and one event goes out.
    if (!side.fader) {
        const bool selected = g->Cells(cell.X, cell.Y) != mark;
        g->SetCells(cell.X, cell.Y, selected ? mark : UnicodeString());
        if (OnMuteGrpChange) OnMuteGrpChange(channel, cell.Y - 1, selected);
        return;
    }
    // A channel is in one fader group at most: the others of its column go first.
    bool selected = false;
    // A press on the marked cell takes the channel out of its group and leaves it in none.
    if (g->Cells(cell.X, cell.Y) == mark) {
        g->SetCells(cell.X, cell.Y, UnicodeString());
    } else {
        // With column 3 marked in row 1, a press on row 4 reports (2, 0, false) here and (2, 3,
        // true) at the end, so the listener hears of the group left before the group joined.
        for (int r = 1; r < g->RowCount(); ++r) {
            if (r == cell.Y || g->Cells(cell.X, r) != mark) continue;
            g->SetCells(cell.X, r, UnicodeString());
            if (OnFaderGrpChange) OnFaderGrpChange(channel, r - 1, false);
        }
        g->SetCells(cell.X, cell.Y, mark);
        selected = true;
    }
    if (OnFaderGrpChange) OnFaderGrpChange(channel, cell.Y - 1, selected);
}

// Paints the cells of both group grids. Column 0 and row 0 take the fixed colour and the grid's
// font, the others a white ground with the mark, if there is one.
void TFmProjectPnl::GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    auto* g = dynamic_cast<TStringGrid*>(Sender);
    if (!g) return;
    TCanvas* c = g->Canvas();
    const UnicodeString t = g->Cells(ACol, ARow);
    c->Font()->SetName("Tahoma");
    if (ACol == 0 || ARow == 0) {
        c->Brush()->SetColor(g->FixedColor());
        c->FillRect(Rect);
        c->Font()->SetHeight(g->Font()->Height());
        c->Font()->SetColor(g->Font()->Color());
        // Group names start at the left edge; the corner title and the channel numbers are centred
        // by their measured width.
        const int x = ACol == 0 && ARow >= 1 ? Rect.Left : (Rect.Left + Rect.Right) / 2 - c->TextWidth(t) / 2;
        c->TextOut(x, Rect.Top, t);
        return;
    }
    c->Brush()->SetColor(g->Color());
    c->FillRect(Rect);
    // A large face, raised above the cell, so that the mark fills it.
    c->Font()->SetHeight(Rect.Height() + 12);
    c->Font()->SetColor(clBlack);
    // The text box is larger than the cell and starts 8 pixels above it (a row of 15 gets a font
    // of 27). With a solid brush its background would cover part of the row above.
    c->Brush()->SetStyle(bsClear);
    c->TextOut((Rect.Left + Rect.Right) / 2 + 1 - c->TextWidth(t) / 2, Rect.Top - 8, t);
    // Put back so that whatever uses this canvas next has a solid brush again.
    c->Brush()->SetStyle(bsSolid);
}

// --- group names -----------------------------------------------------------------------------

void TFmProjectPnl::GridMuteGrpDblClick(TObject*) { OpenNameEdit(mute_); }
void TFmProjectPnl::GridFaderGrpDblClick(TObject*) { OpenNameEdit(fader_); }

// Opens the side's edit over a name cell. The name is reported when the edit is left or Enter is
// pressed, both through NameEditExit, while Escape drops it.
void TFmProjectPnl::OpenNameEdit(TGroupSide& side) {
    // A group number other than -1 means this side's edit is already open; a second double click
    // must not move it to another group with the text half typed.
    if (*side.editGroup != -1) return;
    // The cell under the pointer: the place of the press that began the double click.
    const TGridCoord cell = side.grid->MouseCoord(side.lastPress.X, side.lastPress.Y);
    // Only the name column below the title opens the edit. The row count is tested as well, since
    // the HV470 layout has 4 groups and not 8.
    if (cell.X != 0 || cell.Y < 1 || cell.Y > kOldGroups || cell.Y >= side.grid->RowCount()) return;
    *side.editGroup = cell.Y - 1;
    // CellRect is relative to the grid, while the edit is a child of the frame, so the grid's
    // position is added. Row 2 of the mute grid starts at 32, which puts the edit at 32 + 42 + 1 =
    // 75.
    const TRect r = side.grid->CellRect(0, cell.Y);
    const int lineWidth = side.grid->GridLineWidth();
    side.edit->SetBounds(side.grid->Left() + lineWidth, r.Top + side.grid->Top() + lineWidth, kNameEditWidth,
                         side.edit->Height());
    side.opened = StoredGroupName(side.fader, *side.editGroup);
    // Set before the text, as SetText can raise the change event, and NameEditChanged falls back
    // on this value.
    side.lastValid = side.opened;
    side.edit->SetText(side.opened);
    side.edit->SetVisible(true);
    side.edit->BringToFront();
    // Comes after SetVisible, because a hidden control cannot take the focus.
    side.edit->SetFocus();
}

void TFmProjectPnl::CtlEditMuteGrpNameChange(TObject*) { NameEditChanged(mute_); }
void TFmProjectPnl::CtlEditFaderGrpNameChange(TObject*) { NameEditChanged(fader_); }

// Checks the whole text after each change, so pasted text is covered as well as typed. One that
// fails either test is replaced by the last that passed: after "CHORUS A", a text of nine
// characters brings "CHORUS A" back.
void TFmProjectPnl::NameEditChanged(TGroupSide& side) {
    const UnicodeString text = side.edit->Text();
    if (IsAsciiText(text, false) && text.Length() <= kGroupNameLength) side.lastValid = text;
    else side.edit->SetText(side.lastValid);
}

// Zeroing the key keeps the edit from handling it further. Enter takes the same path as leaving
// the edit; Escape closes it, and the grid still shows the old name.
void TFmProjectPnl::NameEditKeyDown(TGroupSide& side, WORD& Key) {
    if (Key == VK_RETURN) {
        Key = 0;
        NameEditExit(side);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        EndNameEdit();
    }
}

void TFmProjectPnl::EditMuteGrpExit(TObject*) { NameEditExit(mute_); }
void TFmProjectPnl::EditFaderGrpExit(TObject*) { NameEditExit(fader_); }

void TFmProjectPnl::NameEditExit(TGroupSide& side) {
    const int group = *side.editGroup;
    // Closing the edit can take its focus away and so call this again; by then the number is -1
    // and the second call ends here, which keeps the report to one per edit.
    if (group == -1) return;
    // Resets the group number, which is why it was copied above. Hiding the edit leaves its text
    // in place to be read next.
    EndNameEdit();
    const UnicodeString text = side.edit->Text();
    const TGrpNameChangeEvent& report = side.fader ? OnFaderGrpNameChange : OnMuteGrpNameChange;
    if (report) report(group, AnsiString(text));
    // Written straight into the cell, with the same prefix as in Refresh, so the new name shows
    // without waiting for a repaint.
    side.grid->SetCells(0, group + 1, UnicodeString().sprintf(" %d ", group + 1) + text);
}

// Closes whichever name edit is open without reporting it. With none open it does nothing, so it
// can be called at any time.
void TFmProjectPnl::EndNameEdit() {
    for (TGroupSide* side : {&mute_, &fader_}) {
        if (*side->editGroup == -1) continue;
        // Forgotten first, so that the focus leaving the edit reports nothing.
        *side->editGroup = -1;
        side->edit->SetVisible(false);
    }
}

// --- system messages -------------------------------------------------------------------------

void TFmProjectPnl::AddSysMsg(const AnsiString& line) {
    // Appends a line while respecting what the operator is reading. A selection that reaches the
    // end of the text follows the new line; one further up is put back after the line is added.
    const int selStart = EdtSysMsg->SelStart();
    const int selLength = EdtSysMsg->SelLength();
    // With 200 characters of text, a caret at 200 counts as at the end, while a selection of 10
    // from 50 does not and is restored.
    const bool atEnd = selStart + selLength >= EdtSysMsg->GetText().Length();
    if (atEnd) {
        EdtSysMsg->Lines()->Add(UnicodeString(line));
    } else {
        // Holds back repainting, so the jump to the new line and back is not seen.
        EdtSysMsg->Lines()->BeginUpdate();
        EdtSysMsg->Lines()->Add(UnicodeString(line));
        EdtSysMsg->SetSelStart(selStart);
        EdtSysMsg->SetSelLength(selLength);
        EdtSysMsg->Lines()->EndUpdate();
    }
    // Off and on again restarts the 300 ms, so a quick run of messages is trimmed once, after the
    // last of them.
    TimerSysMsg->SetEnabled(false);
    TimerSysMsg->SetEnabled(true);
}

void TFmProjectPnl::TimerSysMsgTimer(TObject*) {
    // Makes the timer fire once per start; the next message sets it going again.
    TimerSysMsg->SetEnabled(false);
    TMemoStrings* lines = EdtSysMsg->Lines();
    if (lines->Count() <= kSysMsgLines) return;
    // The selection must be read before the text is replaced below, as its character positions
    // mean nothing in the shortened text. It is therefore carried over as a line and an offset.
    const int selStart = EdtSysMsg->SelStart();
    const int selLength = EdtSysMsg->SelLength();
    const bool atEnd = selStart + selLength >= EdtSysMsg->GetText().Length();
    // The selection's start: its line and its place in that line.
    int caretLine = static_cast<int>(EdtSysMsg->Perform(EM_LINEFROMCHAR, selStart, 0));
    int caretOffset = selStart - static_cast<int>(EdtSysMsg->Perform(EM_LINEINDEX, caretLine, 0));
    lines->BeginUpdate();
    // The lines are cut in a separate list and put back in one step, so the memo's text changes
    // once however many lines go.
    lines->AssignTo(*SysMsgList);
    while (SysMsgList->Count() > kSysMsgLines) {
        SysMsgList->Delete(0);
        --caretLine;
    }
    lines->Assign(*SysMsgList);
    if (caretLine < 0) {
        // The caret's line went: the first line that stays.
        caretLine = 0;
        caretOffset = 0;
    }
    if (atEnd) {
        // A caret at the end stays at the new end, so the log goes on following new messages.
        EdtSysMsg->SetSelStart(EdtSysMsg->GetText().Length());
    } else {
        // Asked anew, since the start of the line has moved by the length of the lines removed.
        const int lineStart = static_cast<int>(EdtSysMsg->Perform(EM_LINEINDEX, caretLine, 0));
        EdtSysMsg->SetSelStart(lineStart + caretOffset);
        EdtSysMsg->SetSelLength(selLength);
    }
    // Scrolls down by caretLine lines from where the view stands now, not to an absolute line; the
    // 0 is the sideways step.
    EdtSysMsg->Perform(EM_LINESCROLL, 0, caretLine);
    lines->EndUpdate();
}

// --- rights, project fields, download --------------------------------------------------------

void TFmProjectPnl::UpdatePermit() {
    BtnLoad->SetEnabled(CheckPermission(kOpOpen) != 0);
    BtnSave->SetEnabled(CheckPermission(kOpSaveAs) != 0);
    BtnClear->SetEnabled(CheckPermission(kOpClear) != 0);
    // A disabled grid gets no mouse input, so this right covers renaming a group as well as
    // setting its marks.
    GridMuteGrp->SetEnabled(CheckPermission(kOpMuteGroupGrid) != 0);
    GridFaderGrp->SetEnabled(CheckPermission(kOpFaderGroupGrid) != 0);
    // Depends on the connection alone, not on a right, so this has to run again when the
    // connection mode changes.
    BtnDownload->SetEnabled(GetAppData()->ConnectMode == CONNECT_MODE_ONLINE);
}

void TFmProjectPnl::PrjDateChange(TObject*) {
    // The date of the one picker and the time of the other.
    const TDateTime date = PrjDate->Date();
    WORD h, m, s, ms;
    // The time picker holds a full date and time of its own, so only its hours to milliseconds are
    // taken.
    DecodeTime(PrjTime->DateTime(), h, m, s, ms);
    // A TDateTime counts days, with the time as the fraction: day 45000 and 18:00, which is 0.75,
    // add up to 45000.75.
    const TDateTime dt(date.Val + EncodeTime(h, m, s, ms).Val);
    if (OnDateTimeChange) OnDateTimeChange(dt);
}

void TFmProjectPnl::EdtPrjNameChange(TObject*) {
    if (OnNameChange) OnNameChange(AnsiString(EdtPrjName->Text()));
}

void TFmProjectPnl::EdtPrjNoteChange(TObject*) {
    if (OnNoteChange) OnNoteChange(AnsiString(EdtPrjNote->GetText()));
}

void TFmProjectPnl::BtnDownloadClick(TObject*) {
    // Tested again at the click, as the connection may have ended since UpdatePermit enabled the
    // button.
    if (GetAppData()->ConnectMode != CONNECT_MODE_ONLINE) return;
    if (OnDownloadClick) OnDownloadClick(this);
}
