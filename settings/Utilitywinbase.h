// The base of the system settings windows of the three models.
//
// A settings window is a modal form of the main window that shows the
// mixer's system settings from the data image page by page, keeps the
// operator's choices consistent while they are edited, and on OK writes
// what changed back into the data image and, while a mixer is connected,
// starts the transfer of the changed settings to the mixer.
//
// The base gives the windows their frame (the page buttons, the pages with
// hidden tabs, each a scroll box, OK and Cancel), the routines that put one
// stored byte or name into a control and read it back reporting whether it
// changed, the value lists of the older family, and the OK action.
//
// The windows live below the dialogs and the main window: what they need of
// the main window (the wait behind the communicating notice, the password
// commands, the D-NOTCH option frame) they ask of their owner through
// IHvSettingsHost, which the main window implements.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// What a settings window asks of the window that owns it.
class IHvSettingsHost {
public:
    // Waits behind the communicating notice while the link runs a mode
    // change: 1 when it ended (or none ran), 3 when the connection was lost
    // or the console went offline meanwhile.
    virtual int WaitModeChangeEnd() = 0;
    // The change of the mixer's login password (asks, checks and sends).
    virtual void ChangePassword() = 0;
    // The change of the password of the firmware-update window; `fromAuthPage`
    // non-zero when the authentication page asks. The dialog's modal result.
    virtual int ChangeVerupPassword(int fromAuthPage) = 0;
    // Slides the main window's D-NOTCH option frame closed.
    virtual void HideDNotchOption() = 0;

protected:
    ~IHvSettingsHost() = default;
};

// One page of a settings window: its button, its sheet and its scroll box.
struct TSettingsPage {
    TSpeedButton* Button = nullptr;
    TTabSheet* Sheet = nullptr;
    TScrollBox* Box = nullptr;
};

// "stem<n>tail", the name of the n-th control of a row of like controls.
std::string NumberedName(const char* stem, int n, const char* tail = "");

class TFmUtilityWinBase : public TForm {
public:
    // The owner is the main window; the window places itself beside it.
    explicit TFmUtilityWinBase(TComponent* owner);
    // Empties the value cache, objects and all, then goes.
    ~TFmUtilityWinBase() override;

    int ModelKind() const { return modelKind_; }
    void SetModelKind(int kind) { modelKind_ = kind; }

    // Fills every control from the data records and the settings record.
    virtual void LoadData() = 0;
    // Shows the first page, scrolled to the top.
    virtual void SetInitActiveSheet() = 0;
    // Writes what the operator changed into the records: bit 0 set when a
    // setting of the mixer's data changed, bit 1 when a setting of this
    // program (the start-up method) changed; 0 when nothing changed.
    virtual int SaveData() = 0;

    // --- writing controls --------------------------------------------------------------
    // Selects `value`, or the last of the `count` items the design gives
    // when value is at or beyond it.
    static void SetCmbIndex(TComboBox* box, unsigned value, unsigned count);
    // The same with value - 1; 0 counts as 1.
    static void SetCmbIndexFromOne(TComboBox* box, unsigned value, unsigned count);
    static void SetChkState(TCheckBox* box, int value);
    // The name of the card in an expansion slot: 1 the line input card, 3
    // the network audio card, anything else none.
    static void SetSlotCardName(TStaticText* text, int cardType);
    // The name field's bytes up to the first zero, at most `width`, decoded.
    static void SetEditName(TEdit* edit, const char* field, int width);

    // --- reading controls back ----------------------------------------------------------
    // Each writes the control's value into the stored byte or field only
    // when it differs, and answers 1 when it wrote. A disabled box and a box
    // with nothing selected leave the byte as it is.
    // The value of the selected item's object, or its index when it has none.
    static int GetCmbValue(TComboBox* box, BYTE* stored);
    static int GetChkState(TCheckBox* box, BYTE* stored);
    static int GetCmbIndexFromOne(TComboBox* box, BYTE* stored);
    // The edit's text in the code page, never past `width` bytes and never
    // cutting a character in two; a zero byte follows when it is shorter.
    static int GetEditName(TEdit* edit, char* field, int width);
    // The selected item's value; 255 for none or a disabled box.
    static BYTE GetCmbItemValue(TComboBox* box);
    // Deletes the first item of `value` (by its object's value, or by its
    // position when it carries none); nothing from a disabled box.
    static void RemoveCmbItemByValue(TComboBox* box, BYTE value);

    // --- the older family's value lists -------------------------------------------------
    // Each empties the box, fills it with the list of the window's model
    // and selects the stored value (nothing when no row has it). A box that
    // gets rows is enabled; one without a list is emptied and disabled.
    void SetDnotchRespCmb(TComboBox* box, unsigned value);
    void SetDnotchSenseCmb(TComboBox* box, unsigned value);
    void SetSlotInputFuncCmb(TComboBox* box, int cardType, unsigned value);
    void SetSlotOutputFuncCmb(TComboBox* box, int cardType, unsigned value);
    void SetVcaChannelCmb(TComboBox* box, unsigned value);
    void SetPairModeCmb(TComboBox* box, unsigned value);
    // The sources of a custom-layer fader and of a DELAY: "OFF" (255) and the
    // channels; a value no row has selects "OFF".
    void SetCustomFaderCmb(TComboBox* box, int value);
    void SetDelayAssignCmb(TComboBox* box, int value);

    // --- OK --------------------------------------------------------------------------------
    // Saves; when the mixer's data changed (or an earlier transfer did not
    // go through) while online, transfers it to the mixer and waits for the
    // end. True when the window may close; false when the transfer did not
    // start (the error has been shown) or did not end, and the next OK
    // transfers again.
    bool ApplyAndTransfer();
    bool TransferPending() const { return transferPending_; }

    // --- the frame --------------------------------------------------------------------------
    TPanel* PanelCategory = nullptr;
    TPageControl* CtlPage = nullptr;
    TButton* CtlBtnOK = nullptr;
    TButton* CtlBtnCancel = nullptr;

protected:
    IHvSettingsHost* Host() const { return host_; }
    // The frame: a client area of the given size, the side panel, the page
    // control and the two buttons; the page buttons keep `buttonInset`
    // pixels from the sides of the panel.
    static constexpr int kButtonInset = 6;
    void BuildFrame(int clientWidth, int clientHeight, int buttonInset = kButtonInset);
    // A page at the end: its button in the side panel (captioned by text
    // id), its sheet with a hidden tab, and a white borderless scroll box
    // filling it with the given height of contents (0: as its children).
    TSettingsPage AddPage(const char* buttonName, const char* sheetName, const char* boxName, int range);
    // Shows page `index` and makes its scroll box the active control.
    void ShowPage(int index, TScrollBox* box);
    // Scrolls the active one of `boxes` by -delta and says so; false when
    // the active control is none of them.
    bool ScrollActiveBox(int delta, std::initializer_list<TScrollBox*> boxes);
    // After the captions: the first button down, every sheet without a tab
    // and visible, the first page shown.
    void FinishPages();
    // Replaces a box's items with the lines, nothing selected.
    static void SetComboLines(TComboBox* box, const std::vector<UnicodeString>& lines);
    // Widens a row's box to the left, its right edge kept in the column of
    // the boxes, until every item shows whole once picked: its width was
    // made for another face.
    static void FitComboToItems(TComboBox* box);
    // Stops and restarts the window's drawing while many lists are rebuilt.
    void BeginCmbUpdate();
    void EndCmbUpdate();

    // --- the parts of a page ----------------------------------------------------------------
    // Rows go down a page from `y`; each helper places its control and
    // moves `y` below it.
    TLabel* AddTitle(TScrollBox* box, const char* name, int& y);
    TLabel* AddHeading(TScrollBox* box, const char* name, int& y);
    TLabel* AddRowLabel(TScrollBox* box, const char* name, int y, int left = 40, int width = 420);
    TComboBox* AddRowCombo(TScrollBox* box, const char* name, int y, int left = 470, int width = 200);
    TCheckBox* AddRowCheck(TScrollBox* box, const char* name, int y, int left = 40, int width = 680);
    TEdit* AddRowEdit(TScrollBox* box, const char* name, int y, int maxLength, int left = 470, int width = 200);
    TStaticText* AddRowText(TScrollBox* box, const char* name, int y, int left = 470, int width = 250);
    // A label and a combo box on one row.
    TComboBox* AddComboRow(TScrollBox* box, const char* labelName, const char* comboName, int& y,
                           TLabel** label = nullptr);
    static constexpr int kRowHeight = 30;
    // The control of the window named `name`; null when none is.
    TControl* FindComponent(const char* name) const;

    std::vector<TSettingsPage> pages_;

private:
    IHvSettingsHost* host_ = nullptr;
    int modelKind_ = 0;
    int buttonInset_ = kButtonInset;
    bool transferPending_ = false;
};
