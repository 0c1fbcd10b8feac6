// The firmware update window: the operator picks one of the mixer's three
// processors (main CPU, main DSP, AEC DSP), sees the version the mixer
// reported for it, chooses an update file and runs the update.
//
// The file is checked on the PC (its payload deciphered and compared with
// the CRC-32 in its last four bytes) and then handed to the mixer unchanged:
// a start request with the target and the size, the file in blocks of
// 16,384 bytes, one block per acceptance, and an end request. The main
// window routes the link's results to SendNextBlock, AbortUpgrade and
// FinishUpgrade. The transfer keeps a state of its own: an acceptance that
// arrives while no transfer waits for one (late, or repeated by a retry)
// sends nothing, so an end request never follows an incomplete image.
// UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "Buttons.h"
#include "Classes.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmProgressWin;

class TFmUpgradeWin : public TForm {
public:
    static constexpr int kBlockSize = 16384;
    // The bytes of a chunk record before its data (the link sends from there).
    static constexpr int kChunkHead = 24;

    explicit TFmUpgradeWin(TComponent* owner);
    ~TFmUpgradeWin() override;

    // The result of checking an update file's bytes: true when the CRC-32 of
    // its deciphered payload equals its little-endian trailer.
    static bool CheckFirmware(const std::vector<BYTE>& file);
    // "%d.%d%dR%d%d" of a target's five version bytes.
    static UnicodeString VersionText(const BYTE* version);

    void FormCreate(TObject* Sender);
    void ButtonObjListClick(TObject* Sender);
    void FormClick(TObject* Sender);
    void CobBoxSelectObjSelect(TObject* Sender);
    void CobBoxSelectObjChange(TObject* Sender);
    void UpdateVersionView();
    void CtlBtnBrowseClick(TObject* Sender);
    void SetRunEnabled(bool enabled);
    void CtlBtnRunClick(TObject* Sender);
    void SendNextBlock();
    void AbortUpgrade();
    void FinishUpgrade();
    bool IsUpgrading() const;

    int Target() const;
    TFmProgressWin* ProgressWindow() const { return progress_; }
    int BlocksSent() const { return count_; }
    bool FileOpen() const { return file_ != nullptr; }

    TLabel* LabelObj;
    TLabel* LabelVersion;
    TLabel* LabelSelect;
    TComboBox* CobBoxSelectObj;
    TPanel* PanelSelctObj;
    TLabel* ButtonSelct;
    TSpeedButton* ButtonObjList;
    TStaticText* LblVision;
    TStaticText* LblVersionSelect;
    TLabel* BrowseButton;
    TLabel* RunButton;
    TSpeedButton* CtlBtnBrowse;
    TSpeedButton* CtlBtnRun;

private:
    enum class TTransfer { Idle, Starting, Sending, Ending, EndSent };
    void CloseFile();
    void CommLog(const UnicodeString& text);

    std::unique_ptr<TFileStream> file_;
    int count_ = 0;
    DWORD size_ = 0;
    TTransfer transfer_ = TTransfer::Idle;
    TFmProgressWin* progress_ = nullptr;
};
