// The assign block: the destination switches in the middle of a channel
// strip. A caption on top ("BUS" on input strips, "MATRIX" on bus strips)
// and up to 16 slots, one per destination; each slot is a data bar
// composite whose switch shows whether the send is on and whose bar shows
// the send level, or, for the second member of a stereo destination pair,
// the pair's pan.
//
// Mode sets the block's height and slots 15 and 16: in Mode 0 slot 15 is a
// bare switch that raises OnGroupLRChange (the older family's main send),
// slot 16 is hidden. On older-family pages the reverb returns take slots 13
// and 14 over. With an empty caption the block is see-through.
#pragma once

#include "Databar.h"
#include "Moduledata.h"
#include "Moduleframe.h"

class TAssignSwitchModule : public TStripModule {
public:
    // SimpleMode 1, Mode 0.
    explicit TAssignSwitchModule(TComponent* owner);
    TAssignSwitchModule(TComponent* owner, unsigned char simpleMode, unsigned char mode);
    ~TAssignSwitchModule() override;

    // Destinations 1 to 16 of a send record (the HV470 record's 17 to 19
    // are not read).
    void SetAssignData(const TMatrixAssign& a);
    void SetAssignData(const TMatrixAssign_HV470& a);

    int Mode() const { return mode_; }
    void SetMode(int mode) { StoreRelayout(mode_, mode); }
    bool Reverb1() const { return reverb1_; }
    void SetReverb1(bool v) { StoreRelayout(reverb1_, v); }
    bool Reverb2() const { return reverb2_; }
    void SetReverb2(bool v) { StoreRelayout(reverb2_, v); }
    AnsiString Caption() const { return caption_; }
    // An empty caption hides the caption and makes the block see-through.
    void SetCaption(const AnsiString& text);

    void RefreshBack() override;
    void RefreshCmp() override;

    // Slot `group` (1..19) was clicked: raises OnGroup<group>Change, or
    // OnGroupLRChange for slot 15 in Mode 0 and for 19. Only slots 1-16 exist.
    void BtnGroupChange(int group, bool BtnState);

    TModuleSwitchEvent OnGroup1Change, OnGroup2Change, OnGroup3Change, OnGroup4Change, OnGroup5Change, OnGroup6Change,
        OnGroup7Change, OnGroup8Change, OnGroup9Change, OnGroup10Change, OnGroup11Change, OnGroup12Change,
        OnGroup13Change, OnGroup14Change, OnGroup15Change, OnGroup16Change, OnGroup17Change, OnGroup18Change;
    TModuleSwitchEvent OnGroupLRChange;
    // The event of group 1..18, for binding all of them in a loop.
    static TModuleSwitchEvent TAssignSwitchModule::*GroupEvent(int group);

    TDataBarEx* Bars[16] = {};
    TLabel* CaptionLabel = nullptr;

protected:
    void CreateWnd() override;
    void ColorChildren(TColor c) override;

private:
    void Build(int mode);
    // The height of the block for a Mode; -1 keeps it.
    int HeightOfMode() const;

    int mode_ = 0;
    bool reverb1_ = false;
    bool reverb2_ = false;
    AnsiString caption_ = "-";
};
