#include "Mainstatustext.h"

#include <string>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Databar.h"
#include "Delayconv.h"
#include "Fader.h"
#include "Faderex.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Leveltable.h"
#include "Mainbind.h"
#include "Metermodule.h"
#include "Meterstmodule.h"
#include "Mixerdata.h"
#include "Oldviewdata.h"
#include "Switchbtnsmallex.h"
#include "SysUtils.h"

namespace {

// Text ids.
constexpr int kGain = 1900;
constexpr int kDelayOnMs = 1906, kDelayOnM = 1907, kDelayOffMs = 1908, kDelayOffM = 1909;
constexpr int kDelayOnF = 1995, kDelayOffF = 1996;
constexpr int kFader = 1910, kFaderInf = 1911;
constexpr int kPan = 1915, kBal = 1916;
constexpr int kBusOn = 1917, kBusOnInf = 1918, kBusOff = 1929, kBusOffInf = 1930;
constexpr int kRev1On = 1919, kRev1OnInf = 1920, kRev2On = 1921, kRev2OnInf = 1922;
constexpr int kRev1Off = 1931, kRev1OffInf = 1932, kRev2Off = 1933, kRev2OffInf = 1934;
// Linked bus pair, by [stereo sender][off][level 0].
constexpr int kBusPair[2][2][2] = {{{1923, 1924}, {1935, 1936}}, {{1925, 1926}, {1937, 1938}}};
constexpr int kMainLrOn = 1939, kMainLrOff = 1940;
constexpr int kInput = 1965, kInputPlus = 1966;
// Matrix send, by [paired][off][level 0].
constexpr int kMtxSend[2][2][2] = {{{1967, 1968}, {1969, 1970}}, {{7300, 7301}, {7302, 7303}}};
// Matrix sources: on with a level, on at "inf", off with a level, off at "inf".
constexpr int kMainL[4] = {1941, 1942, 1943, 1944};
constexpr int kMainR[4] = {1945, 1946, 1947, 1948};
constexpr int kTb[4] = {1949, 1950, 1951, 1952};
constexpr int kAnn[4] = {1953, 1954, 1955, 1956};
constexpr int kAirL[4] = {1957, 1958, 1959, 1960};
constexpr int kAirR[4] = {1961, 1962, 1963, 1964};

bool Hv470() { return GetAppData()->ModelKind == MODEL_KIND_HV470; }

// A value table's row text as a number; false for a text that is none (the
// tables' "err" outside their rows).
bool Number(const AnsiString& rowText, double& value) { return TryStrToFloat(UnicodeString(rowText), value); }

// The send table of the family: 256 rows on the HV470, 128 on the older family.
AnsiString SendRow(bool hv470, int level) { return hv470 ? SendLevel3ToText(level) : SendLevelToText(level); }

// The bar under the pointer, when the control is one.
TDataBarEx* Bar(TControl* Sender) { return dynamic_cast<TDataBarEx*>(Sender); }

// The pan or balance text of a bar: `id` with the pan row.
UnicodeString PanText(int id, TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    return FormatResStr(id, PanLevelToText(bar->GetPosition()).c_str());
}

UnicodeString FaderText(bool hv470, int position) {
    if (position == 0) return LoadResStr(kFaderInf);
    double db;
    if (!Number(hv470 ? FaderLevel3ToText(position) : FaderLevelToText(position), db)) return {};
    return FormatResStr(kFader, db);
}

}  // namespace

// --- Channel controls -------------------------------------------------------------------

UnicodeString TMainStatusTexts::GainStatusText(TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    double db;
    if (!bar || !Number(InGainLevelToText(bar->GetPosition()), db)) return {};
    return FormatResStr(kGain, db);
}

namespace {

// The delay's unit: its conversion and its texts when on and off.
struct TDelayUnit {
    AnsiString (*text)(int level);
    int on, off;
};

}  // namespace

UnicodeString TMainStatusTexts::DelayStatusText(TControl* Sender) {
    auto* sw = dynamic_cast<TSwitchBtnSmallEx*>(Sender);
    if (!sw) return {};
    static constexpr TDelayUnit kMs470{DelayLevelToText2, kDelayOnMs, kDelayOffMs};
    static constexpr TDelayUnit kM470{DelayLevelToText4, kDelayOnM, kDelayOffM};
    static constexpr TDelayUnit kFrames470{DelayLevelToText5, kDelayOnF, kDelayOffF};
    static constexpr TDelayUnit kMsOld{DelayLevelToText1, kDelayOnMs, kDelayOffMs};
    static constexpr TDelayUnit kMOld{DelayLevelToText3, kDelayOnM, kDelayOffM};
    const bool hv470 = Hv470();
    BYTE unitByte;
    {
        TDataCriticalSection lock(false);
        unitByte = hv470 ? GetCurDataHv470()->Settings.LcdDelayUnit : GetCurData()->Settings.LcdDelayUnit;
    }
    // HV470: 0 seconds, 1 metres, any other frames; older: 1 metres, any other seconds.
    const TDelayUnit& unit = hv470 ? (unitByte == 0   ? kMs470
                                      : unitByte == 1 ? kM470
                                                      : kFrames470)
                                   : (unitByte == 1 ? kMOld : kMsOld);
    double value;
    if (!Number(unit.text(sw->Position()), value)) return {};
    return FormatResStr(sw->BtnState() ? unit.on : unit.off, value);
}

UnicodeString TMainStatusTexts::FaderStatusText(TControl* Sender) {
    auto* strip = dynamic_cast<TMeterModule*>(Sender);
    if (!strip || !strip->Fader) return {};
    return FaderText(Hv470(), strip->Fader->Fader()->Position());
}

UnicodeString TMainStatusTexts::FaderSTStatusText(TControl* Sender) {
    auto* strip = dynamic_cast<TMeterSTModule*>(Sender);
    if (!strip || !strip->Fader) return {};
    return FaderText(Hv470(), strip->Fader->Fader()->Position());
}

UnicodeString TMainStatusTexts::PanStatusText(TControl* Sender) { return PanText(kPan, Sender); }

UnicodeString TMainStatusTexts::BalStatusText(TControl* Sender) { return PanText(kBal, Sender); }

UnicodeString TMainStatusTexts::SendBarStatusText(TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    // The bus is the whole number of the switch caption; a caption that is
    // none names no bus.
    const UnicodeString caption = UnicodeString(bar->GetBtnCaption()).Trim();
    const int bus = caption.ToIntDef(-1);
    if (bus < 0 || UnicodeString(bus) != caption) return {};
    const bool on = bar->GetBtnState();
    const int level = bar->GetPosition();
    if (level == 0) return FormatResStr(on ? kBusOnInf : kBusOffInf, bus);
    double db;
    if (!Number(SendLevel3ToText(level), db)) return {};
    return FormatResStr(on ? kBusOn : kBusOff, bus, db);
}

// --- Older matrix strips' sources -------------------------------------------------------

UnicodeString TMainStatusTexts::MtxBusText(int k, TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    const bool on = bar->GetBtnState();
    const int level = bar->GetPosition();
    if (level == 0) return FormatResStr(on ? kBusOnInf : kBusOffInf, k);
    double db;
    if (!Number(SendRow(Hv470(), level), db)) return {};
    return FormatResStr(on ? kBusOn : kBusOff, k, db);
}

UnicodeString TMainStatusTexts::MtxSourceText(const int (&ids)[4], TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    const bool on = bar->GetBtnState();
    const int level = bar->GetPosition();
    if (level == 0) return LoadResStr(on ? ids[1] : ids[3]);
    double db;
    if (!Number(SendRow(Hv470(), level), db)) return {};
    return FormatResStr(on ? ids[0] : ids[2], db);
}

#define HV_STATUS_MTX_BUS_DEF(prefix, n, suffix) \
    UnicodeString TMainStatusTexts::prefix##n##suffix(TControl* Sender) { return MtxBusText(n, Sender); }
HV_EDIT_NUMBERED_1_TO_14(HV_STATUS_MTX_BUS_DEF, MtxBusStatusText, )

UnicodeString TMainStatusTexts::MtxMainLStatusText(TControl* Sender) { return MtxSourceText(kMainL, Sender); }
UnicodeString TMainStatusTexts::MtxMainRStatusText(TControl* Sender) { return MtxSourceText(kMainR, Sender); }
UnicodeString TMainStatusTexts::MtxTbStatusText(TControl* Sender) { return MtxSourceText(kTb, Sender); }
UnicodeString TMainStatusTexts::MtxAnnStatusText(TControl* Sender) { return MtxSourceText(kAnn, Sender); }
UnicodeString TMainStatusTexts::MtxAirLStatusText(TControl* Sender) { return MtxSourceText(kAirL, Sender); }
UnicodeString TMainStatusTexts::MtxAirRStatusText(TControl* Sender) { return MtxSourceText(kAirR, Sender); }

// --- Bus strips' matrix sends -----------------------------------------------------------

// While MATRIX n is one of a stereo pair, bar n of an odd matrix holds the
// pair's level and its record the pair's pan; bar n of an even matrix holds
// the pan and the record the level, in the odd matrix's word.
UnicodeString TMainStatusTexts::MtxSendText(int n, TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    const bool on = bar->GetBtnState();
    const int position = bar->GetPosition();
    std::string channel = std::to_string(n);
    if (!Hv470()) {
        if (position == 0) return FormatResStr(kMtxSend[0][!on][1], channel.c_str());
        double db;
        if (!Number(SendLevelToText(position), db)) return {};
        return FormatResStr(kMtxSend[0][!on][0], channel.c_str(), db);
    }

    TDataCriticalSection lock(false);
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    const int matrixDsp = GetDspChHv470(Hv470Ch::Matrix.First + n - 1, cur);
    const bool paired = IsValidDspCh(matrixDsp) && IsStereoChHv470(matrixDsp, cur);
    const int dsp = GetDspChHv470(bar->GetCH(), cur);
    if (!IsValidDspCh(dsp)) return {};
    const auto& assign = cur->DspInfo[dsp].Assign;
    const bool odd = n % 2 == 1;
    const int first = odd ? n : n - 1;  // the pair's odd matrix
    if (paired) channel = std::to_string(first) + "-" + std::to_string(first + 1);

    const int level = paired && !odd ? assign.MtxSendLevel[n - 2] : position;
    UnicodeString text;
    if (level == 0) {
        text = FormatResStr(kMtxSend[paired][!on][1], channel.c_str());
    } else {
        double db;
        if (!Number(SendLevel3ToText(level), db)) return {};
        text = FormatResStr(kMtxSend[paired][!on][0], channel.c_str(), db);
    }
    if (paired) {
        const int pan = odd ? assign.MtxSendPan[(n - 1) / 2] : position;
        const bool stereoSource = IsStereoChHv470(dsp, cur);
        text += UnicodeString(stereoSource ? " /BAL " : " /PAN ");
        text += UnicodeString(PanLevelToText(pan));
    }
    return text;
}

#define HV_STATUS_MTX_SEND_DEF(prefix, n, suffix) \
    UnicodeString TMainStatusTexts::prefix##n##suffix(TControl* Sender) { return MtxSendText(n, Sender); }
HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_MTX_SEND_DEF, MtxSendStatusText, )

// --- Input strips' bus sends ------------------------------------------------------------

namespace {

// What a bus send text needs of the family's current data.
struct TBusSendData {
    bool linked = false;       // the bus's pair is a linked stereo pair
    int reverb = 0;            // older BUS 13 / 14 while its reverb is in use: 1 or 2
    bool senderValid = false;  // the sending channel has a DSP record
    bool stereoSender = false;
    int storedOddLevel = 0;  // the sender's send level to the pair's odd bus
    int storedPan = 0;       // the sender's pan into the pair
};

TBusSendData Hv470BusSend(int n, int senderCh) {
    TBusSendData d;
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    const int pair = (n + 1) / 2;
    const int busDsp = GetDspChHv470(Hv470Ch::Bus.First + n - 1, cur);
    d.linked = IsValidDspCh(busDsp) && IsStereoChHv470(busDsp, cur);
    const int dsp = GetDspChHv470(senderCh, cur);
    if (!IsValidDspCh(dsp)) return d;
    d.senderValid = true;
    d.stereoSender = IsStereoChHv470(dsp, cur);
    d.storedOddLevel = cur->DspInfo[dsp].Assign.AuxSendLevel[2 * pair - 2];
    d.storedPan = cur->DspInfo[dsp].Assign.AuxSendPan[pair - 1];
    return d;
}

TBusSendData OldBusSend(int n, int senderCh) {
    TBusSendData d;
    const GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
    const int pair = (n + 1) / 2;
    const bool rev1 = OldReverb1(*cur), rev2 = OldReverb2(*cur);
    const int busDsp = GetDspChOld(OldCh::Bus.First + n - 1, cur);
    d.linked = IsValidDspCh(busDsp) && IsStereoChOld(busDsp, cur);
    // The reverbs take BUS 13 and 14 apart while either is in use.
    if ((n == 13 || n == 14) && (rev1 || rev2)) d.linked = false;
    if (n == 13 && rev1) d.reverb = 1;
    if (n == 14 && rev2) d.reverb = 2;
    const int dsp = GetDspChOld(senderCh, cur);
    if (!IsValidDspCh(dsp)) return d;
    d.senderValid = true;
    d.stereoSender = IsStereoChOld(dsp, cur);
    d.storedOddLevel = cur->DspInfo[dsp].Assign.AuxSendLevel[2 * pair - 2];
    d.storedPan = cur->DspInfo[dsp].Assign.AuxSendPan[pair - 1];
    return d;
}

}  // namespace

UnicodeString TMainStatusTexts::BusSendText(int n, TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    const bool hv470 = n > 14 || Hv470();
    TBusSendData d;
    {
        TDataCriticalSection lock(false);
        d = hv470 ? Hv470BusSend(n, bar->GetCH()) : OldBusSend(n, bar->GetCH());
    }
    if (!d.senderValid) return {};
    const bool on = bar->GetBtnState();
    const int position = bar->GetPosition();
    auto levelDb = [hv470](int level, double& db) { return Number(SendRow(hv470, level), db); };
    double db = 0;

    if (!d.linked) {
        if (position != 0 && !levelDb(position, db)) return {};
        if (d.reverb == 1) {
            if (position == 0) return LoadResStr(on ? kRev1OnInf : kRev1OffInf);
            return FormatResStr(on ? kRev1On : kRev1Off, db);
        }
        if (d.reverb == 2) {
            if (position == 0) return LoadResStr(on ? kRev2OnInf : kRev2OffInf);
            return FormatResStr(on ? kRev2On : kRev2Off, db);
        }
        if (position == 0) return FormatResStr(on ? kBusOnInf : kBusOffInf, n);
        return FormatResStr(on ? kBusOn : kBusOff, n, db);
    }

    const bool odd = n % 2 == 1;
    const int level = odd ? position : d.storedOddLevel;
    const AnsiString pan = PanLevelToText(odd ? d.storedPan : position);
    const int oddBus = odd ? n : n - 1;
    const auto& ids = kBusPair[d.stereoSender][!on];
    if (level == 0) return FormatResStr(ids[1], oddBus, oddBus + 1, pan.c_str());
    if (!levelDb(level, db)) return {};
    return FormatResStr(ids[0], oddBus, oddBus + 1, db, pan.c_str());
}

#define HV_STATUS_BUS_SEND_DEF(prefix, n, suffix) \
    UnicodeString TMainStatusTexts::prefix##n##suffix(TControl* Sender) { return BusSendText(n, Sender); }
HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_BUS_SEND_DEF, BusSendStatusText, )

// --- Main-LR and input level -------------------------------------------------------------

UnicodeString TMainStatusTexts::MainLrStatusText(TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    return LoadResStr(bar->GetBtnState() ? kMainLrOn : kMainLrOff);
}

UnicodeString TMainStatusTexts::InputStatusText(TControl* Sender) {
    TDataBarEx* bar = Bar(Sender);
    if (!bar) return {};
    // The older family's AIR channels have the lower input table.
    const bool air = !Hv470() && OldCh::Air.Holds(bar->GetCH());
    const int level = bar->GetPosition();
    double db;
    if (!Number(air ? Input2LevelToText(level) : InputLevelToText(level), db)) return {};
    return FormatResStr(db > 0 ? kInputPlus : kInput, db);
}
