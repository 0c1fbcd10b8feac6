// The HV470 multi-strip view model that the input, bus and matrix views
// follow: a row of mono strips, one a channel, of which every odd/even pair
// (by strip index) may instead be shown by one stereo strip, or as two
// linked mono strips that close the gap between them.
//
// Strip kinds, per strip index: 1 a mono strip, 2 a stereo pair shown by the
// pair's stereo module, 3 a linked mono pair (both strips 48 pixels wide, the
// odd one a pixel further left, no gap between them). The kinds follow the
// current data on every refresh, unless the custom layer view has borrowed
// the modules (MonoStFixed), when they are the ones it set.
//
// The view owns its modules; the custom layer view borrows them by parenting
// them to itself and gives them back with AttachModule. The records are the
// main window's live ones, read only inside its calls.
//
// A view that lends its strips to a custom layer may be built without them:
// each strip is then made when the layer takes it, or when a meter cycle
// gives it a level it would show, and the rest when the view itself is
// redrawn whole for its own show (or, MakeHiddenStripsLater, those it hides
// at an idle step after that show). A strip not yet made shows nowhere, so the
// loops over the strips leave it out; it reads what it shows from the
// records when it is next drawn, as every strip does.
#pragma once

#include <functional>
#include <vector>

#include "Levelmeter.h"
#include "Meterdata.h"
#include "Metermodule.h"
#include "Mixerdatahv470.h"
#include "Moduledata.h"
#include "Strippair.h"
#include "Stripview.h"

class TTimer;

// A view's strips of one kind. A strip is made the first time anyone takes
// it by index or walks the list past it; the view's own loops ask Made, which
// makes nothing.
template <class M, int N>
class TStripList {
public:
    explicit TStripList(std::function<void(int)> make) : make_(std::move(make)) {}
    TStripList(const TStripList&) = delete;
    TStripList& operator=(const TStripList&) = delete;

    M* operator[](int i) {
        if (!items_[i]) make_(i);
        return items_[i];
    }
    // Strip i, null while not made.
    M* Made(int i) const { return items_[i]; }
    // Where the view puts strip i as it makes it, and takes it to delete.
    M*& Place(int i) { return items_[i]; }
    static constexpr int size() { return N; }

    class iterator {
    public:
        iterator(TStripList* list, int i) : list_(list), i_(i) {}
        M* operator*() const { return (*list_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        TStripList* list_;
        int i_;
    };
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, N); }

private:
    M* items_[N] = {};
    std::function<void(int)> make_;
};

class TPairedStripView : public TStripView {
public:
    ~TPairedStripView() override;

    // Stores the record and the active channel; draws nothing.
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur, int ch) override;
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter) override {
        MeterData = meter;
        ForgetFedMeters();
    }

    // Strip index of a console channel, -1 when it has no strip here.
    virtual int DeftoinCmpNum(int ch) const;
    // Console channel of a strip index.
    virtual int InCmptoDefNum(int index) const = 0;

    // Moves the highlight: ends drags; the same channel is drawn active
    // again; another channel closes open edits and changes the highlight.
    void SetActChNum(int ch) override;
    // Redraws the strip of a channel, at its place (left -1) or at an x
    // (the custom layer view's slot).
    void DrawModule(int ch, int left) override;
    // The fader level of a channel's strip.
    void DrawFader(int ch) override;
    // Every strip's meter, with the peak-hold setting (not a channel).
    void DrawLevelMeter(int peakHold) override;
    // A channel's EQ or dynamics graph; under a screen laid over it the view
    // leaves it to Uncovered (or to its next drawing whole).
    void DrawEqGraph(int ch) override { DrawGraph(ch, true); }
    void DrawDynGraph(int ch) override { DrawGraph(ch, false); }
    // Out from under a screen laid over it: what it left meanwhile (the
    // graphs asked for, the D-NOTCH indicators of its cycles) is drawn now.
    void Uncovered() override { PayOwed(true); }
    // Closes the name and level edits, or ends the fader drags, of every
    // fader submodule of the view's modules.
    void ExitEdit() override;
    void ExitMouseDrag();
    // Works out the strip kinds and parents the modules that show them
    // (nothing while MonoStFixed).
    virtual void RefreshMono();
    // Takes the modules back from the custom layer view.
    virtual void AttachModule();

    // Mono strip i and the stereo strip of pair p, made first if need be.
    TStripModule* MadeMono(int i);
    TStripModule* MadeStereo(int p);
    // Makes every strip not made yet.
    void MakeAllStrips();
    // Whether the record `cur` shows mono strip i, or the stereo strip of
    // pair i (every strip while MonoStFixed).
    bool Shows(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int i, bool stereo) const;
    // For a view shown on a screen of its own: each drawing of it whole
    // (RefreshAll, CreateWnd) makes only the strips the current data shows,
    // and those it hides (the stereo strip of a pair shown mono, the mono
    // strips of a pair shown stereo) are made at an idle step after the
    // show, once its picture is on the screen. A strip kind that changes
    // meanwhile makes the strips that show it. Without current data, or lent
    // to the custom layer, a whole drawing makes every strip as before.
    void MakeHiddenStripsLater() { hiddenLater_ = true; }
    // Given each strip made after the view was built, placed as the view
    // places its own, before anything draws it: its events and status texts
    // are bound there.
    std::function<void(TStripModule*)> OnStripMade;

    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    const GST_PKT_METER_DISTRIBUTION_FMT_HV470* MeterData = nullptr;
    // Strip index of the active channel, -1 when it has no strip here.
    int ActCmpNum = 0;
    // The kind of each strip (TStripKind of Strippair.h: mono, stereo pair,
    // linked mono pair), per strip index (the view uses its first Count
    // entries).
    int StripKind[48];

    // Console channel of the first strip, and the number of mono strips.
    const int FirstCh;
    const int Count;

protected:
    TPairedStripView(TComponent* owner, int width, const char* traceName, int firstCh, int count, int actCh);

    // Builds mono strip i / the stereo strip of pair p into the view's
    // lists (hidden, showing its channel; no placing).
    // A view that always has its strips needs neither.
    virtual TStripModule* NewMono(int i) { return MonoModule(i); }
    virtual TStripModule* NewStereo(int p) { return StereoModule(p); }
    // The view's modules; null while not made.
    virtual TStripModule* MonoModule(int i) const = 0;
    virtual TStripModule* StereoModule(int p) const = 0;
    virtual void SetModuleIsMono(int i, bool mono) = 0;
    virtual TMeterModule* MonoMeter(int i) const = 0;
    virtual TMeterModule* StereoMeter(int p, bool right) const = 0;
    // A strip beside the pairs (the bus view's oscillator): its index is Count.
    virtual TStripModule* ExtraModule() const { return nullptr; }
    virtual TMeterModule* ExtraMeter() const { return nullptr; }

    // Fills a mono strip, or the stereo module of the pair of strip i.
    virtual void DrawMono(int i, bool active) = 0;
    virtual void DrawStereo(int i, bool active) = 0;
    // Fills the extra strip.
    virtual void DrawExtra(bool active) {}
    virtual void DrawExtraFader() {}
    // The extra strip's meter level, false when there is no such meter.
    virtual bool ExtraMeterLevel(std::int32_t* level) const { return false; }
    // After a strip's meter: the input view's D-NOTCH indicators.
    virtual void AfterMeter(int i) {}
    // What AfterMeter shows of strip i, in one word: equal words show the
    // same while AfterMeterEpoch stays.
    virtual std::uint32_t AfterMeterKey(int i) const { return 0; }
    virtual unsigned long long AfterMeterEpoch() const { return 0; }
    // The graph refreshes of strip k's module (the pair's for kind 2) from
    // the channel's DSP record.
    virtual void RefreshGraphs(int k, const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp, bool eq) = 0;
    // Recomputes the per-strip flags.
    virtual void RefreshFlags() = 0;
    // Whether the strips are drawn and parented at all (the input view's
    // second page shows none).
    virtual bool ShowsStrips() const { return true; }
    // Whether RefreshMono parents the modules while there is no current data.
    virtual bool ParentsWithoutData() const { return false; }
    // Whether AttachModule gives the mono modules the view as parent (else
    // they lose their parent until the next RefreshMono).
    virtual bool OwnsMonoParents() const { return true; }

    // Lays out and redraws every strip: the view's Refresh.
    void RefreshAll();
    // The strips a whole drawing makes: every one, or (MakeHiddenStripsLater)
    // those the data shows, the rest left to the idle step.
    void MakeShownStrips();
    void DrawModuleInner(int index, bool active, int left);
    void DrawChangeActiveToBack(int index) { SetStripActive(index, false); }
    void DrawChangeBackToActive(int index) { SetStripActive(index, true); }

    // Puts mono module i at an x: linked strips 48 wide, an odd one a pixel
    // further left; other strips 47 wide, with the gap column inside the
    // pair painted in the view colour.
    void PlaceMono(int i, int x, bool linked);
    // The constructor's and AttachModule's placing of the modules.
    void PlaceModules(bool parentMonos);
    // Puts a module at its own place, the mono one parented or not.
    void PlaceOwnMono(int i, bool parent);
    void PlaceOwnStereo(int p);
    // The kind the current data gives strip i (there must be data), or the
    // record `cur`.
    int OwnKind(int i) const;
    int KindIn(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int i) const;
    // The DSP channel of a console channel, -1 when none.
    int DspNo(int ch) const;
    bool IsStereoDsp(int dsp) const;
    // The meter submodule that shows strip k (by its kind); null while its
    // module is not made.
    TMeterModule* MeterOf(int k) const;
    // The module that shows strip k (by its kind), null while not made.
    TStripModule* ModuleOf(int k) const {
        return ShowsStereo(StripKind[k]) ? StereoModule(PairOfStrip(k)) : MonoModule(k);
    }
    // The view's channel display record of a console channel.
    TModuleCHData_HV470 ChData(int ch) const;
    // The DSP record of a console channel in the current data, a zeroed one
    // when the channel has none (as ChData copies it).
    const GST_CMN_DSPCTL_DSP_INFO_HV470& DspRecord(int ch) const;
    // The strip name of a console channel (its short name's first 5 bytes).
    AnsiString ShortName(int ch) const;
    // Flags by console channel, entries 48-85 from the input patch: true
    // where the channel's source is within lo..hi (all false without data).
    void FlagsBySource(bool (&flags)[86], int lo, int hi) const;
    // A new module of the view: strip and active colours, hidden, showing channel ch.
    template <class M>
    M* NewStrip(M* m, int ch) {
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
        m->SetVisible(false);
        m->SetChNumber(ch);
        m->SetCH(ch);
        return m;
    }
    // A fader submodule's number caption and the strip name of channel ch.
    void CaptionStrip(TMeterModule* m, int number, int ch) const {
        m->SetBtnCaption(StripNumber(number));
        m->SetCaption(ShortName(ch));
    }

private:
    void SetStripActive(int k, bool active);
    // Whether a module's image must be built anew at its next draw: it was
    // moved, resized or put on the page since (its controls keep it up to
    // date otherwise). A module the custom layer moves is placed in the
    // layer's picture by the layer's own rebuild.
    bool stale_[48] = {};
    bool staleSt_[24] = {};
    bool Active(int index) const;
    // Makes the strips that kind(i) (1 mono, 2 stereo, 3 linked) shows;
    // true when the strips of the other kinds are made too.
    template <class Kind>
    bool MakeStripsOfKinds(Kind kind);
    // The idle step that makes the strips a whole drawing left: a timer
    // (which fires after the paint the show asked for), whose handler queues
    // the making, so that the window answers what waited before it.
    void MakeRestAfterShow();
    bool hiddenLater_ = false;
    // Drawn whole with the hidden strips left: RefreshMono makes what shows.
    bool shownWhole_ = false;
    TTimer* restTimer_ = nullptr;
    // What each strip's meter was last given, so that a meter cycle leaves
    // out the strips whose meter rests at the same level and whose D-NOTCH
    // indicators would show the same: on most cycles nothing arrived.
    // Anything else that draws a strip first gives the meters left out
    // their times back and forgets it all.
    TRestingMeters fed_{49};
    void ForgetFedMeters() {
        fed_.Forget();
        ForgetAfterMeters();
    }
    // The key (strip kind and AfterMeterKey) each strip's AfterMeter last
    // showed under the epoch afterEpoch_; kNoAfter none since anything else
    // drew the strip.
    static constexpr std::uint64_t kNoAfter = ~std::uint64_t{0};
    std::uint64_t afterShown_[48];
    unsigned long long afterEpoch_ = 0;
    void ForgetAfterMeters() {
        for (std::uint64_t& key : afterShown_) key = kNoAfter;
    }
    // The meter each strip was last fed on, and the strip kind that found
    // it, so that a cycle does not climb down the modules for it again.
    TLevelmeter* fedMeters_[49] = {};
    int fedKinds_[49] = {};
    // What the view left while it lay covered, each drawn from the records
    // of then once it is out from under: cycles were fed (their AfterMeter
    // waits), and graphs were asked for (each channel's last request, in the
    // order they came). Paid by Uncovered, or by the first cycle out from
    // under (whose own AfterMeter then draws the indicators); a drawing of
    // the view whole draws the graphs.
    bool afterOwed_ = false;
    struct TOwedGraph {
        int ch;
        bool eq;
        bool operator==(const TOwedGraph&) const = default;
    };
    std::vector<TOwedGraph> graphsOwed_;
    void DrawGraph(int ch, bool eq);
    void PayOwed(bool afterMeters);
    // Each module's meter submodules.
    template <class Fn>
    void ForEachMeter(Fn fn);
};

// The bus and matrix views: their per-channel flags (inserts never; phantom
// power and input trim for an analog mono source; gain for any source) and
// how their strips take them.
class TOutputStripView : public TPairedStripView {
public:
    void RefreshPhantomMode() { FlagsBySource(PhantomFlags, 1, 8); }
    void RefreshInputMode() { FlagsBySource(InputFlags, 1, 8); }
    void RefreshGainMode() { FlagsBySource(GainFlags, 1, 50); }

    // Indexed by console channel.
    bool InsFlags[86] = {};
    bool PhantomFlags[86] = {};
    bool InputFlags[86] = {};
    bool GainFlags[86] = {};

protected:
    using TPairedStripView::TPairedStripView;

    void RefreshFlags() override {
        RefreshPhantomMode();
        RefreshInputMode();
        RefreshGainMode();
    }
    // A mono strip of channel ch.
    template <class M>
    void ApplyFlags(M* m, int ch) {
        m->SetInsEnable(InsFlags[ch]);
        m->SetPhantomEnable(PhantomFlags[ch]);
        m->SetInputEnable(InputFlags[ch]);
        m->SetGainEnable(GainFlags[ch]);
    }
    // A stereo strip of channels ch and ch + 1: gain when either has a source.
    template <class S>
    void ApplyPairFlags(S* s, int ch) {
        s->SetInsLEnable(InsFlags[ch]);
        s->SetInsREnable(InsFlags[ch + 1]);
        s->SetPhantomLEnable(PhantomFlags[ch]);
        s->SetPhantomREnable(PhantomFlags[ch + 1]);
        s->SetInputLEnable(InputFlags[ch]);
        s->SetInputREnable(InputFlags[ch + 1]);
        s->SetGainEnable(GainFlags[ch] || GainFlags[ch + 1]);
    }
};
