/*
 * Makes four edits behave as one address field: key handlers move the focus and swallow the key,
 * and each typed change is cleaned, range-checked and may push the focus on. Texts set by the code
 * fire the same change handler, so two guards exist: the Checking() set for the clean-up's own
 * writes and filling_ for SetAddress. OnChanged comes after the clean-up and can run more than
 * once for one keystroke, since a text written back reports its change too.
 */
#include "Ipoctetentry.h"

#include <algorithm>
#include <set>

#include "Dialogs.h"
#include "Hvcommon.h"

namespace {

// Edits whose clean-up is running: the texts it writes back change the edit
// again, and those changes are already taken care of.
std::set<const TEdit*>& Checking() {
    static std::set<const TEdit*> edits;
    return edits;
}

void FocusWithCaret(TEdit* edit, int start, int length) {
    edit->SetFocus();
    edit->SetSelStart(start);
    edit->SetSelLength(length);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void OctetKeyDownNext(TEdit* edit, TEdit* next, WORD& Key) {
    if (!next) return;
    const int caret = edit->SelStart();
    if ((Key == VK_RIGHT || Key == VK_DOWN) && caret >= edit->Text().Length()) {
        FocusWithCaret(next, 0, 0);
        Key = 0;
    } else if ((Key == VK_DECIMAL || Key == VK_OEM_PERIOD) && caret > 0) {
        // The caret test keeps a habitual period from skipping an octet: after "192" the focus has
        // already moved on, and the new octet's caret is at 0.
        FocusWithCaret(next, 0, 3);
        Key = 0;
    }
}

void OctetKeyDownPrev(TEdit* edit, TEdit* prev, WORD& Key) {
    // A zero Key means OctetKeyDownNext has already used this keystroke.
    if (!prev || Key == 0) return;
    if ((Key == VK_LEFT || Key == VK_UP) && edit->SelStart() == 0) {
        FocusWithCaret(prev, prev->Text().Length(), 0);
        Key = 0;
    } else if (Key == VK_BACK && edit->Text().IsEmpty()) {
        UnicodeString text = prev->Text();
        if (!text.IsEmpty()) text.Delete(text.Length(), 1);
        prev->SetFocus();
        prev->SetText(text);
        prev->SetSelStart(text.Length());
        prev->SetSelLength(0);
        Key = 0;
    }
}

void OctetKeyPress(char16_t& Key) {
    if (Key == u'.') Key = 0;
}

void CheckOctet(TEdit* edit, TEdit* next, int max, int min) {
    if (Checking().count(edit)) return;
    Checking().insert(edit);
    // Takes the edit out of the set on every return path, the early one after a range message
    // included.
    struct Done {
        TEdit* e;
        ~Done() { Checking().erase(e); }
    } done{edit};

    UnicodeString text = edit->Text();
    int caret = edit->SelStart();
    bool changed = false;
    // Strings index from 1. "05" becomes "0", not "5".
    if (text.Length() > 1 && text[1] == u'0') {
        text.SetLength(1);
        caret = 1;
        changed = true;
    }
    // Runs backwards so that a deletion does not shift characters still to be checked. "12a" with
    // the caret at 3 becomes "12" with the caret at 2.
    for (int i = text.Length(); i >= 1; --i) {
        if (IsDigit(text[i])) continue;
        text.Delete(i, 1);
        caret = std::max(0, caret - 1);
        changed = true;
    }
    if (changed) {
        edit->SetText(text);
        edit->SetSelStart(caret);
        edit->SetSelLength(0);
    }
    // An empty octet passes without a message, so the operator can clear it and retype.
    if (!text.IsEmpty()) {
        const int value = text.ToIntDef(0);
        if (value < min || value > max) {
            MessageDlg(FormatResStr(7076, value, min, max), mtWarning, TMsgDlgButtons() << mbOK, 0);
            // With a range of 1 to 223, 250 becomes 223 and 0 becomes 1. The focus stays here so
            // the operator sees the replaced value.
            edit->SetText(UnicodeString(value < min ? min : max));
            return;
        }
    }
    // Tests the caret, not the length: changing the first digit of a full octet does not move on.
    if (next && edit->SelStart() >= 3) FocusWithCaret(next, 0, 3);
}

// The clamp matters when CleanUp is off: "999" then counts as 255.
int OctetValue(const TEdit* edit) { return std::clamp(edit->Text().ToIntDef(0), 0, 255); }

TIpOctetEntry::TIpOctetEntry(TWinControl* parent, const char* namePrefix, int left, int top, int firstMin, int firstMax)
    : firstMin_(firstMin), firstMax_(firstMax) {
    for (int i = 0; i < 4; ++i) {
        TEdit* e = new TEdit(parent);
        e->Name = UnicodeString().sprintf("%s%d", namePrefix, i + 1);
        e->SetParent(parent);
        e->SetBounds(left + i * kPitch, top, kEditWidth, 21);
        e->SetMaxLength(3);
        e->SetImeMode(imDisable);
        e->SetTabStop(true);
        Edits[i] = e;
    }
    for (int i = 0; i < 3; ++i) {
        TLabel* d = new TLabel(parent);
        d->Name = UnicodeString().sprintf("%sDot%d", namePrefix, i + 1);
        d->SetParent(parent);
        d->SetAutoSize(false);
        d->SetAlignment(taCenter);
        d->SetLayout(tlBottom);
        // The dot fills the gap between two edits, 46 - 34 = 12 pixels.
        d->SetBounds(left + i * kPitch + kEditWidth, top, kPitch - kEditWidth, 19);
        d->SetCaption(".");
        Dots[i] = d;
    }
    // A second pass, because each handler captures its neighbours and all four edits must exist by
    // then.
    for (int i = 0; i < 4; ++i) {
        TEdit* e = Edits[i];
        TEdit* next = i < 3 ? Edits[i + 1] : nullptr;
        TEdit* prev = i > 0 ? Edits[i - 1] : nullptr;
        e->OnKeyDown = [e, next, prev](TObject*, WORD& Key, TShiftState) {
            OctetKeyDownNext(e, next, Key);
            OctetKeyDownPrev(e, prev, Key);
        };
        e->OnKeyPress = [](TObject*, char16_t& Key) { OctetKeyPress(Key); };
        const int min = i == 0 ? firstMin_ : 0;
        const int max = i == 0 ? firstMax_ : 255;
        // The handler captures this entry, while the edits belong to the parent; the entry must
        // stay alive and in place as long as they can change.
        e->OnChange = [this, e, next, min, max](TObject*) {
            if (filling_) return;
            if (CleanUp) CheckOctet(e, next, max, min);
            if (OnChanged) OnChanged();
        };
    }
}

DWORD TIpOctetEntry::Address() const {
    DWORD a = 0;
    for (int i = 0; i < 4; ++i) a = (a << 8) | static_cast<DWORD>(OctetValue(Edits[i]));
    return a;
}

void TIpOctetEntry::SetAddress(DWORD address) {
    // The flag also silences OnChanged, so a caller that fills in an address gets no notification.
    filling_ = true;
    for (int i = 0; i < 4; ++i) Edits[i]->SetText(UnicodeString((address >> (24 - 8 * i)) & 0xFF));
    filling_ = false;
}

void TIpOctetEntry::SetEditable(bool editable) {
    const TColor c = editable ? clWindow : clBtnFace;
    for (TEdit* e : Edits) {
        e->SetEnabled(editable);
        e->SetColor(c);
    }
    for (TLabel* d : Dots) {
        // A transparent label would not show its own colour.
        d->SetTransparent(false);
        d->SetColor(c);
    }
}
