// What the HV470 single-channel views share: the header row (channel spin,
// channel name with its in-place name edit, OPT switch), the I/O PATCH
// texts, the stereo pair merge of the send switches, and the view frame
// TSingleViewBase.
//
// A single view shows every processing block of one channel side by side as
// parameter panels, under a header. It never writes data: the operator's
// channel choice, a typed name and the OPT switch leave through its events,
// whose Sender is the view's own IHvBase; the panels report their edits
// through theirs.
//
// The name edit: a double click on the name label opens it over the label
// (not while the view is locked or the channel takes no name). Escape closes
// it and raises nothing; Enter, or the loss of the focus, commits the first
// 8 characters typed. ExitEdit closes it without committing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Consolecolor.h"
#include "Dspctl.h"
#include "Gainpanel.h"
#include "Hvcustomcontrol.h"
#include "Hvview.h"
#include "Mixerdatahv470.h"
#include "Spincontrol.h"
#include "StdCtrls.h"
#include "Swpanel.h"

struct GST_PKT_METER_DISTRIBUTION_FMT_HV470;

// Single views are 1568 x 525 pixels.
inline constexpr int kSingleViewWidth = 1568;
inline constexpr int kSingleViewHeight = 525;
// The header band at the top and the colours of the header texts.
inline constexpr int kHeaderBottom = 38;
inline constexpr TColor kHeaderColor = kConsoleColor;
inline constexpr TColor kNameColor = kConsoleOrange;
inline constexpr TColor kOptColor = kSlateColor;

// The IN row of the I/O PATCH box for an input patch byte: "IN3:AD(MONO)",
// "IN2(L):AD(ST)", "IN(R):USB", "IN7:VOK", or "---".
AnsiString InPatchText(int patch);
// The OUT row for a console channel: the first output (1-50, outputs 13-16
// never) whose output patch entry names the channel, "..." appended when a
// second one does; "---" when none does.
AnsiString OutPatchText(const std::uint8_t (&outputPatch)[50], int ch);

// The DSP record of a console channel in a current data record, or null
// when the channel is outside the layout or names no DSP record.
const GST_CMN_DSPCTL_DSP_INFO_HV470* DspRecordOf(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch);
// Whether a console channel's DSP channel works as a stereo channel in a
// current data record; false for a channel without one.
bool IsStereoConsoleCh(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch);
// The send switches of a stereo channel as its send panels show them: for
// every set bit i of a send-on word whose target (targets[i], a console
// channel) is stereo while the channel is too, the partner bit is set as
// well: i + 1 for an even channel and an even i, i - 1 for an odd channel
// and an odd i.
std::uint16_t MergePairBits(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch, std::uint16_t bits, const int* targets,
                            int count);

// What the first full draw of a single view would load first, for no
// screen before it needs it: the knob bitmaps, and the faces of its texts
// with their glyphs. Each step loads one of them and is short, so that the
// program can take them one per turn of its event loop while it is idle
// after its start, and the first show finds them loaded; no step changes
// what any control shows. UI thread only.
std::vector<std::function<void()>> SingleViewPreparingSteps();

// A view's table of channel names: `count` fixed entries of `size` bytes,
// each a text ended by a zero byte or by the entry's end.
struct TNameTable {
    char* First;
    int Count;
    std::size_t Size;
    char* Entry(int i) const { return First + static_cast<std::size_t>(i) * Size; }
};
template <std::size_t N, std::size_t S>
TNameTable NameTableOf(char (&table)[N][S]) {
    return {table[0], static_cast<int>(N), S};
}
// The text of entry i; empty for an index outside the table.
AnsiString NameOf(const TNameTable& table, int i);
// Stores at most `shown` characters of a text into entry i, zero filled;
// nothing for an index outside the table.
void StoreName(const TNameTable& table, int i, const char* text, std::size_t shown);
// Entries from `first` on take the long names of console channels from
// `firstCh` on (at most `shown` characters each).
void LoadNames(const TNameTable& table, int first, int count, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int firstCh,
               std::size_t shown);

// A single view's name event and switch event.
using TChNameEvent = std::function<void(IHvBase* Sender, AnsiString ChName)>;
using TViewSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState)>;
using TViewChNumEvent = std::function<void(IHvBase* Sender, int ChNum)>;

class TSingleViewBase : public THvCustomControl, public IHvView {
public:
    ~TSingleViewBase() override;

    // The main window reaches the view through IHvView.
    TControl* ViewControl() override { return this; }

    // The operator may choose another channel; false locks the spin.
    bool EnabledActCh() const { return enabledActCh_; }
    void SetEnabledActCh(bool v) override;
    // The base lock, then the channel choice follows it.
    void SetLocked(int locked) override;
    // The view's own background into its image.
    virtual void RefreshBack() = 0;
    void MakeCmpImg() override { RefreshBack(); }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    bool ChNameEditing() const { return chNameEditing_; }
    // The view's shown flag and the control's visibility together (the
    // views add their own steps).
    virtual void SetVisible(bool v) = 0;

    TChNameEvent OnChNameChange;
    TViewSwitchEvent OnOptSwitchChange;

    TSpinControl* ChSpin = nullptr;
    TLabel* ChNameLabel = nullptr;
    TSwPanel* OptSwitch = nullptr;
    TEdit* ChNameEdit = nullptr;

    // The name edit's steps, as the label and the edit call them.
    void LabelDblClick(TObject* Sender);
    void OnChNameEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnChNameEditExit(TObject* Sender);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);
    void BtnOptChange(TObject* Sender, bool BtnState);
    // The channel spin: an arrow, and a typed number taken on Enter or when
    // the spin's edit loses the focus.
    virtual void SpinPosChange(IHvBase* Sender, int Pos) {}
    virtual void OnEditChNumChange(IHvBase* Sender) {}
    void OnChNumEditKeyDown(IHvBase* Sender, WORD& Key, TShiftState Shift);

protected:
    // traceName names the Paint trace lines.
    TSingleViewBase(TComponent* owner, const char* traceName);

    void CreateWnd() override;
    void Paint() override;

    // The header controls every single view has: the spin at (108, 7), the
    // name label at (199, 7), the OPT switch at (349, 9) and the name edit
    // over the label. The spin gets no handlers here.
    void BuildHeader();
    // The spin's range and position, and its events to the handlers above.
    void WireSpin(int min, int max, int position);
    // A header caption label: no automatic size, centred both ways,
    // "Tahoma" 10 bold in a colour, on black.
    TLabel* NewKindLabel(const UnicodeString& text);
    // A patch row label of the I/O PATCH box at (440, top).
    TLabel* NewPatchLabel(int top);
    // Whether the name of the channel shown may not be edited.
    virtual bool NameEditRefused() { return false; }
    // A committed name (at most 8 characters): the view stores it and shows it.
    virtual void NameCommitted(const AnsiString& name) = 0;
    // Closes the name edit without committing.
    void CloseNameEdit();
    // The step of a header refresh that keeps an open name edit on the
    // label's text: when the label's text changed from `before`, the edit
    // takes it, is shown and keeps the focus.
    void FollowNameInEdit(const UnicodeString& before);
    // Raises OnChNameChange with the view as Sender.
    void RaiseNameChange(const AnsiString& name);
    // The commit of the input, bus and matrix views: the name into entry i
    // of the table, onto the label, then OnChNameChange and a repaint.
    void CommitName(const TNameTable& table, int i, const AnsiString& name);
    // A panel at its place, hidden, with the view as parent.
    template <class P>
    P* AddPanel(P* panel, int left, int top) {
        panel->SetLeft(left);
        panel->SetTop(top);
        panel->SetVisible(false);
        panel->SetParent(this);
        return panel;
    }

    // Background helpers: fill a rectangle, and the "I/O PATCH", "IN",
    // "OUT" captions at x 410.
    void FillBackRect(const TRect& r, TColor colour);
    void DrawPatchCaptions();

private:
    const char* traceName_;
    bool enabledActCh_ = true;
    bool chNameEditing_ = false;
    TBevelCut bevelOuter_ = bvNone;
};

// What the input, bus and matrix views share beyond the header: the channel
// shown, the records, the gain panel and the I/O PATCH rows.
class TChannelViewBase : public TSingleViewBase {
public:
    ~TChannelViewBase() override;

    int ChNum() const { return chNum_; }
    // When different: open edits closed, then the channel stored, also as
    // the view's IHvBase channel.
    void SetChNum(int ch);
    bool InsEnable() const { return insEnable_; }
    // When different: stored and passed to the gain panel.
    void SetInsEnable(bool v);
    // The channel's number within its kind, from 1; the spin's position.
    int KindChNum() const { return kindChNum_; }
    // Closes every open value edit box and the name edit.
    void ExitEdit() override = 0;

    // The operator chose another channel.
    TViewChNumEvent OnChNumChange;

    GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    GST_PKT_METER_DISTRIBUTION_FMT_HV470* MeterData = nullptr;
    TGainPanel* GainPanel = nullptr;
    // The IN and OUT rows of the I/O PATCH box.
    TLabel* InPatchLabel = nullptr;
    TLabel* OutPatchLabel = nullptr;

protected:
    TChannelViewBase(TComponent* owner, const char* traceName, int ch, bool insEnable);

    // The shown channel's DSP record (a zeroed one when it has none); dsp
    // is its DSP channel, or -1.
    GST_CMN_DSPCTL_DSP_INFO_HV470 Record(int& dsp) const;
    // The gain panel with a Type, from the channel's I/O entry and record.
    void FeedGainPanel(int type, const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    // The channel's input patch byte in the data store's own record, which
    // decides the gain panel's layout; 0 outside the console.
    int StorePatch() const;
    // The first steps of showing or hiding: the image made or freed and the
    // control's visibility; false when the view already is so.
    bool SwitchVisible(bool v);
    // After the operator chose a channel: the header, the spin, the name
    // and patch rows repainted, then OnChNumChange.
    void ChannelChosen();

    int chNum_;
    int kindChNum_ = 1;
    bool insEnable_;
};

// The gain panel Type of a bus or a matrix by its input source: 9 analog
// mono, 10 analog stereo, 11 USB or network audio, 4 none.
int OutputGainType(int patch);
