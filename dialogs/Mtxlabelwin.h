// The channel label editor of the HV680 family: a 128 x 60 picture at 24
// bits per channel, opened from a bitmap file (at most 128 x 60, centred on
// black) or drawn from a typed name on the chosen background (the easy
// registration), stored into the channel's label record and, online, handed
// to the mixer link by a remote synchronisation. Clear puts the channel's
// default picture back. With the debug switch of the settings on, a drawn
// name is also written to "CHLABEL_" files in the data folder.
#pragma once

#include <memory>

#include "Labelpicture.h"
#include "Labelwinbase.h"

class TFmMtxLabelWin : public TFmLabelWinBase {
public:
    explicit TFmMtxLabelWin(TComponent* owner);
    ~TFmMtxLabelWin() override;

    TLabel* LabelEasyReg;
    TEdit* CtlEditChName;
    TButton* CtlBtnConfirm;
    TColorDialog* ColorDialog;

    void CtlBtnOpenClick(TObject* Sender) override;
    void CtlBtnConfirmClick(TObject* Sender);
    void CtlBtnSetClick(TObject* Sender) override;
    void CtlBtnClearClick(TObject* Sender) override;
    void ShapeFontColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ShapeBGColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // The kind's background colour after a kind change.
    static TColor DefaultBackground(int kind);
    // The label composed for Set: 128 x 60, black, the working picture
    // centred on it unscaled.
    std::unique_ptr<TBitmap> ComposeLabel() const;
    // Writes `count` bytes as "0x%02x" texts, a line feed after every 384th
    // and a comma after every other; the file is made anew, and one that
    // cannot be made is skipped without a word.
    static void WriteHexText(const UnicodeString& path, const uint8_t* bytes, size_t count);

protected:
    int GetChCount(int kind) const override;
    void KindChanged() override;
    void ChannelChanged() override;

private:
    int GetLabelIndex(int kind, int ch) const;
    int GetChIndex(int kind, int ch) const;
    int GetClearKind(int kind) const;
    // The channel's 23,552-byte label record in the data image.
    uint8_t* Record(int kind, int ch) const;
    UnicodeString GetChName(int kind, int ch) const;
    void RefreshView();
    void ShowChName();
    // Online: the remote synchronisation that hands the label to the link,
    // and the wait for its end, after which the edit counts as registered
    // (matrix labels, in the system data, only). False when it could not start.
    bool Transfer();
    void ExportChLabel(const UnicodeString& name);
    void PickColor(TLabel* view);

    std::unique_ptr<TBitmap> FWorkBitmap;
};
