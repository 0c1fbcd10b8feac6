// The channel label editor of the HV470: a 64 x 38 two-colour picture per
// channel, opened from a monochrome bitmap file or, while a channel holds no
// label, drawn from the channel's name, with its icon and background colours
// chosen in the program's colour picker. Set and Clear write the channel's
// label entry of the data image.
//
// The mixer takes no label from the PC: no request of the link carries one
// (the system data record on the wire has no label bytes), so Set and Clear
// change the data image alone, online as offline, and leave the edit marked
// as not registered (FSaved) either way.
#pragma once

#include <memory>

#include "Labelpicture.h"
#include "Labelwinbase.h"

class TFmHV470MtxLabelWin : public TFmLabelWinBase {
public:
    explicit TFmHV470MtxLabelWin(TComponent* owner);
    ~TFmHV470MtxLabelWin() override;

    void CtlBtnOpenClick(TObject* Sender) override;
    void CtlBtnSetClick(TObject* Sender) override;
    void CtlBtnClearClick(TObject* Sender) override;
    void ShapeFontColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ShapeBGColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // The colours of the shown channel: mode 1, or a channel that holds no
    // label, gives black on the kind's background; otherwise the stored
    // colours. Nothing without a valid channel.
    void SetColorView(int mode = 0);
    // Shows the stored label again when `channel` (a console channel) is the
    // channel shown: 1; otherwise 0.
    int UpdateView(int channel);

    // The console channel of a kind's channel number (the name slot).
    static int GetChIndex(int kind, int ch);
    // The kind's background colour of a label that holds nothing.
    static TColor DefaultBackground(int kind);
    // The picture as shown (background and icon pixels).
    const THv470LabelBits& ShownBits() const { return shown_; }

protected:
    int GetChCount(int kind) const override;
    void KindChanged() override;
    void ChannelChanged() override;

private:
    // The channel's entry in the data image.
    uint8_t* Entry(int kind, int ch) const;
    UnicodeString GetChName(int kind, int ch) const;
    void RefreshView();
    void RecolorView();
    // Shows the picture in the current colours.
    void ShowBits(const THv470LabelBits& bits);
    // Writes the shown picture and the current colours into the channel's entry.
    void StoreEntry();
    void PickColor(TLabel* view);

    std::unique_ptr<TBitmap> FWorkBitmap;
    THv470LabelBits shown_;
};
