// Date and time pickers on Qt's date and time edit.
#include <QDateTimeEdit>

#include "ComCtrls.h"
#include "ErrorBarrier.h"
#include "WidgetHost.h"

namespace {

// Goes through calendar and clock fields instead of arithmetic on the number, so a day fraction of
// 0.75 reaches the edit as 18:00:00.000.
QDateTime ToQt(TDateTime v) {
    WORD y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(v, y, m, d);
    DecodeTime(v, h, n, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
}

}  // namespace

class TDateTimePicker::Impl {
public:
    TWidgetHost<QDateTimeEdit>* edit;
    // True while ShowValue writes to the edit. setDateTime emits dateTimeChanged before it
    // returns, and the slot then leaves value_ and OnChange alone.
    bool byProgram = false;
};

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner, NewHost<QDateTimeEdit>(false)),
      impl_(new Impl{static_cast<TWidgetHost<QDateTimeEdit>*>(Host())}) {
    ControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 186, 21);
    SetColor(clWindow);
    SetTabStop(true);
    value_ = Now();
    QDateTimeEdit* e = impl_->edit;
    e->setTimeSpec(Qt::LocalTime);
    QObject::connect(e, &QDateTimeEdit::dateTimeChanged, e, GuardedSlot([this](const QDateTime& shown) {
                         if (impl_->byProgram) return;
                         // The operator changed the part shown; the other part stays.
                         WORD h = 0, n = 0, s = 0, ms = 0;
                         if (kind_ == dtkDate) {
                             // The clock part comes from value_, not from the edit: 10 May 14:30
                             // with 12 May chosen becomes 12 May 14:30.
                             DecodeTime(value_, h, n, s, ms);
                             QDate d = shown.date();
                             value_ = EncodeDate(static_cast<WORD>(d.year()), static_cast<WORD>(d.month()),
                                                 static_cast<WORD>(d.day())) +
                                      EncodeTime(h, n, s, ms);
                         } else {
                             QTime t = shown.time();
                             // Date() still decodes the old value_ here, as the assignment comes
                             // last: 10 May 14:30 with 9:15:00 entered becomes 10 May 9:15:00.
                             value_ = Date() + EncodeTime(static_cast<WORD>(t.hour()), static_cast<WORD>(t.minute()),
                                                          static_cast<WORD>(t.second()), static_cast<WORD>(t.msec()));
                         }
                         // value_ is already the new one, so a handler can read Date() or Time().
                         if (OnChange && !InTeardown()) OnChange(this);
                     }));
    Rebuild();
    ApplyWidgetStyle();
}

TDateTimePicker::~TDateTimePicker() {
    // The slot uses impl_, so it is cut off before impl_ goes; a late change of the edit would
    // otherwise reach freed memory.
    QObject::disconnect(impl_->edit, nullptr, impl_->edit, nullptr);
    delete impl_;
}

void TDateTimePicker::SetKind(TDateTimeKind k) {
    kind_ = k;
    Rebuild();
}

void TDateTimePicker::SetDateMode(TDTDateMode m) {
    dateMode_ = m;
    Rebuild();
}

// The drop-down calendar needs both dtkDate and dmComboBox; a time gets the up and down arrows
// whatever the date mode.
void TDateTimePicker::Rebuild() {
    QDateTimeEdit* e = impl_->edit;
    bool calendar = kind_ == dtkDate && dateMode_ == dmComboBox;
    e->setDisplayFormat(kind_ == dtkDate ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("H:mm:ss"));
    e->setCalendarPopup(calendar);
    e->setButtonSymbols(calendar ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    ShowValue();
}

void TDateTimePicker::ShowValue() {
    // The earlier flag is put back rather than cleared, so a nested call does not end the outer
    // call's protection.
    bool was = impl_->byProgram;
    impl_->byProgram = true;
    impl_->edit->setDateTime(ToQt(value_));
    impl_->byProgram = was;
}

void TDateTimePicker::SetDateTime(TDateTime v) {
    // Set first, because ShowValue reads it. The slot ignores the edit's echo, so value_ keeps v
    // exactly.
    value_ = v;
    ShowValue();
}

TDateTime TDateTimePicker::Date() const {
    WORD y = 0, m = 0, d = 0;
    DecodeDate(value_, y, m, d);
    return EncodeDate(y, m, d);
}

// Only the day of d counts; its clock part is dropped and the current Time() kept.
void TDateTimePicker::SetDate(TDateTime d) {
    WORD y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    SetDateTime(static_cast<double>(EncodeDate(y, m, day)) + static_cast<double>(Time()));
}

TDateTime TDateTimePicker::Time() const { return static_cast<double>(value_) - static_cast<double>(Date()); }

void TDateTimePicker::SetTime(TDateTime t) {
    WORD h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(t, h, n, s, ms);
    SetDateTime(static_cast<double>(Date()) + EncodeTime(h, n, s, ms));
}

void TDateTimePicker::ApplyWidgetStyle() {
    impl_->edit->setFont(Font()->Q());
    // Starts from the edit's own palette, so roles other than Base and Text stay as they are.
    QPalette pal = impl_->edit->palette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    pal.setColor(QPalette::Text, ToQColor(Font()->Color()));
    impl_->edit->setPalette(pal);
}
