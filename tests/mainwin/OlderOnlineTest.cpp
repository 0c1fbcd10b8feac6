// An HV680 and an HV180 online, against the fake mixer with the real link:
// the connection opens the console of the registered model on the PC-side
// image, the login grants the editing rights, the synchronisation (of the
// HV470 records, the only ones on the wire) leaves that console's data as it
// was, edits stay on the PC, the settings window's OK goes over as a
// synchronisation of the system and current data, and leaving the mixer
// keeps the console's data in the image and writes no unit data file.
#include "OnlineFixture.h"

#include <QFile>

#include <vector>

#include "Chtopology.h"
#include "Clrdata.h"
#include "Datapath.h"
#include "EditTestSupport.h"
#include "Initdata.h"
#include "Mainedithandlers.h"
#include "Mainform.h"
#include "Mainviewslots.h"
#include "Permission.h"
#include "Storedimage.h"
#include "Utilitywinold.h"

using namespace onlinetest;

namespace {

class OlderOnline : public OnlineTest {
protected:
    // The control that raises the operator's edits, on INPUT 1.
    IHvBase* Input1() {
        sender.SetCH(0);
        return &sender;
    }
    std::vector<std::uint16_t> Commands() {
        std::vector<std::uint16_t> out;
        for (const FakePacket& p : mixer.Received())
            if (p.cmd != 0x2031 && p.cmd != 0x2081) out.push_back(p.cmd);  // the keep-alive and the meters
        return out;
    }
    // The unit data file's bytes; "none" when there is no file.
    static QByteArray UnitFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
    }
    edittest::ChannelControl sender;
};

}  // namespace

TEST_F(OlderOnline, TheConsoleOfTheRegisteredOlderModelWorksOnThePcSideImage) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(int(kind));
        // The registered mixer's image as the mixer selection leaves it: the
        // defaults of its model.
        {
            TDataCriticalSection scope(true);
            InitMixerData(kind, 1);
            SetDefaultData();
            GetAppData()->ModelKind = kind;
        }
        GetAppData()->MixerRegist.ModelKind = kind;
        GetSysData()->RightsFlag = 0;
        GoOnline();
        EXPECT_EQ(GetAppData()->ModelKind, kind);
        EXPECT_NE(ViewsOf(main->Window())[TViewId::InputView], nullptr) << "the older family's views";
        ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.ReceivedOf(0x2021).size() >= 1; }, 5000));
        std::vector<BYTE> plain(MIXER_DATA_AREA_SIZE);
        main->MixerImage().CopyTo(plain.data());
        const auto* image = reinterpret_cast<const MIXER_DATA_AREA*>(plain.data());
        EXPECT_EQ(std::memcmp(&GetAppData2()->CurData, &image->CurData, sizeof image->CurData), 0)
            << "the synchronisation left the older records as the image had them";
        EXPECT_EQ(GetSysData()->RightsFlag, 1) << "the login grants the rights";
        for (const int editing : {46, 47, 48, 49}) EXPECT_NE(CheckPermission(editing), 0) << "operation " << editing;

        // Edits stay on the PC.
        mixer.ClearReceived();
        HandlersOf(main->Window()).EvtFaderChange(Input1(), 123);
        HandlersOf(main->Window()).EvtEqChange(Input1(), false);
        EXPECT_EQ(hvtest::CurOld().DspInfo[GetDspCh(0)].FaderLevel, 123);
        EXPECT_EQ(hvtest::CurOld().DspInfo[GetDspCh(0)].Eq.EqSw, 0);

        // The settings window's OK: a synchronisation of the system and the
        // current data from the PC, and nothing else.
        maintest::AnswerModal<TFmUtilityWinOld>(main->Form(), [](TFmUtilityWinOld* w) {
            w->SysClockItemCtlCmb->SetItemIndex(1);
            w->CtlBtnOK->Click();
        });
        main->UIMenuToolUtilityClick(nullptr);
        EXPECT_EQ(GetSysData()->ClockSource, 1);
        ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.ReceivedOf(0x2021).size() >= 1; }, 5000));
        const auto starts = mixer.ReceivedOf(0x2011);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].Identifier(), 9) << "a remote synchronisation";
        EXPECT_EQ(starts[0].Option1(), 0) << "from the PC";
        EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{0x2011, 0x1020, 0x1050, 0x2021}))
            << "no parameter change, the two records";

        // Leaving the mixer: the image keeps the console's data, and no unit
        // data file is written (one an earlier HV470 session left stays).
        const QString unit = GetUnitDataPath(1, UNIT_DATA_KIND).Q();
        const QByteArray before = UnitFile(unit);
        hvtest::BoxRecorder boxes;
        main->SetOffline();
        EXPECT_TRUE(boxes.boxes.empty());
        main->MixerImage().CopyTo(plain.data());
        EXPECT_EQ(image->CurData.DspInfo[GetDspCh(0)].FaderLevel, 123);
        EXPECT_EQ(UnitFile(unit), before);
        ASSERT_TRUE(SettledOffline());
    }
}
