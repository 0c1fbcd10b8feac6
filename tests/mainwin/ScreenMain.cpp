#include "ScreenMain.h"

#include <QFile>

#include "Datapath.h"
#include "Gdataram.h"
#include "Main.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace maintest {

namespace {

// The window's protected routines these tests call, named through a class
// that may name them; they run on any window, a subclass too.
class Opened : public TFmMain {
public:
    using TFmMain::FreeAllViews;
    using TFmMain::FreeHv470Views;
    using TFmMain::FreeViews;
    using TFmMain::PaintFader;
    using TFmMain::PaintMeter;
    using TFmMain::ShowInputView;
};

}  // namespace

TMainFormPtr NewShownMainForm() {
    AllocGlobalData();
    QFile::remove(GetIniFilePath().Q());
    hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
    TMainFormPtr main = NewMainForm();
    main->AfterConstruction();
    main->OnShow = nullptr;  // no start-up dialog
    main->SetBounds(0, 0, 1600, 900);
    TScreenMain(*main).ShowInputView(0);
    main->Show();
    hvtest::Pump();
    return main;
}

void TScreenMain::ShowInputView(int tab) { (window_->*&Opened::ShowInputView)(tab); }
void TScreenMain::ShowBusView() { window_->ShowBusView(); }
void TScreenMain::ShowMatrixView() { window_->ShowMatrixView(); }
void TScreenMain::ShowCustomView() { window_->ShowCustomView(); }
void TScreenMain::ShowInputViewInMeterMode(int tab) { window_->ShowInputViewInMeterMode(tab); }
void TScreenMain::ShowBusViewInMeterMode() { window_->ShowBusViewInMeterMode(); }
void TScreenMain::ShowMeterView() { window_->ShowMeterView(); }
void TScreenMain::MnView_MultiClick(TObject* sender) { window_->MnView_MultiClick(sender); }
void TScreenMain::MnView_MeterClick(TObject* sender) { window_->MnView_MeterClick(sender); }
void TScreenMain::MnView_PatchClick(TObject* sender) { window_->MnView_PatchClick(sender); }
void TScreenMain::UIMenuViewAecClick(TObject* sender) { window_->UIMenuViewAecClick(sender); }
void TScreenMain::EvtActChChange(IHvBase* sender) { window_->EvtActChChange(sender); }
void TScreenMain::EvtGrafDblClick(IHvBase* sender) { window_->EvtGrafDblClick(sender); }
void TScreenMain::TimerPaintTimer(TObject* sender) { window_->TimerPaintTimer(sender); }
void TScreenMain::StopPaintThrottle() { window_->StopPaintThrottle(); }
void TScreenMain::PaintFader(int ch) { (window_->*&Opened::PaintFader)(ch); }
void TScreenMain::PaintMeter() { (window_->*&Opened::PaintMeter)(); }
void TScreenMain::PaintMeterClear() { window_->PaintMeterClear(); }
void TScreenMain::StoreMixerImage(int registNo) { window_->StoreMixerImage(registNo); }
void TScreenMain::RestoreMixerImage(int registNo) { window_->RestoreMixerImage(registNo); }
void TScreenMain::SaveToStaging() { window_->SaveToStaging(); }
void TScreenMain::LoadFromStaging() { window_->LoadFromStaging(); }
bool TScreenMain::SaveMixerData(bool stopAtFirstError) { return window_->SaveMixerData(stopAtFirstError); }
bool TScreenMain::LoadMixerData(bool report) { return window_->LoadMixerData(report); }
void TScreenMain::ValidateMixer(int registNo, bool synchronise) { window_->ValidateMixer(registNo, synchronise); }
void TScreenMain::FreeViews() { (window_->*&Opened::FreeViews)(); }
void TScreenMain::FreeHv470Views() { (window_->*&Opened::FreeHv470Views)(); }
void TScreenMain::FreeAllViews() { (window_->*&Opened::FreeAllViews)(); }

}  // namespace maintest
