/*
 * Drawing and set-up steps shared by panels: a title drawn into a canvas, and the layout and
 * arming of send controls that the calling panel has created.
 */
#include "Panelparts.h"

void DrawPanelTitle(TCanvas* canvas, int x, int y, const char* text, const char* face) {
    canvas->Font()->SetName(face);
    canvas->Font()->SetSize(11);
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    canvas->Font()->SetColor(kPanelTextColor);
    canvas->Font()->SetCharset(ANSI_CHARSET);
    // A clear brush keeps the text's background unpainted; the solid style is set again afterwards
    // for later fills.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(x, y, text);
    canvas->Brush()->SetStyle(bsSolid);
}

void LaySend(TMixEx* send, const TPanelLabelRow& row, const TPnlTypeIni& level, const TPnlTypeIni& pan, bool asPan,
             bool visible) {
    send->SetBounds(row.Left, row.Top, send->Width(), send->Height());
    AnsiString caption = RowText(row.Text);
    if (asPan) {
        send->SetKnobParam(&pan, 1);
        // Pos counts from 1 and gives 0 when nothing is found: in "BUS2/LVL" it gives 5, leaving
        // "BUS2".
        if (int at = caption.Pos("/LVL"); at > 0) caption = caption.SubString(1, at - 1);
    } else {
        send->SetKnobParam(&level, 0);
    }
    send->SetLabel(caption);
    send->SetVisible(visible, visible, visible, visible, visible);
}

void ArmSends(TMixEx* const* sends, int count, TColor colour) {
    for (int n = 0; n < count; ++n) {
        sends[n]->SetEven(n % 2 == 0);
        sends[n]->SetColor(colour);
    }
}
