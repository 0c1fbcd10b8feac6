// What a bind routine of the main window writes into an event: the closure
// of a handler on the part of the window that holds it (Bound), and the
// handler families named by number that the views' handler classes declare;
// and a view of the window as its own class (EditViewAs). Apart from the
// handlers' contract (Mainhandler.h), so that the menus, the status texts
// and the views' handler classes read this alone.
#pragma once

#include <utility>

template <class Method>
struct TClosureClass;
template <class C, class R, class... A>
struct TClosureClass<R (C::*)(A...)> {
    using Type = C;
};

// What an event property holds once a bind routine has given it a handler:
// an object and one of its methods, as the class library's closures are. A
// test can ask an event for the closure of a given method and see the object.
template <auto Method>
struct TClosure {
    typename TClosureClass<decltype(Method)>::Type* Self = nullptr;

    template <class... A>
    decltype(auto) operator()(A&&... args) const {
        return (Self->*Method)(std::forward<A>(args)...);
    }
};

class TFmMain;

// The part of the window that holds the handlers of class Part: the window
// itself, or the edit handlers of one view (T...EditHandlers, which the
// window holds as one TMainEditHandlers; given out by Mainform.cpp).
template <class Part>
Part& PartOf(TFmMain& main);
template <>
inline TFmMain& PartOf<TFmMain>(TFmMain& main) {
    return main;
}

// The closure of a handler on the window's part that has it, as a bind
// routine writes it into an event: Bound<&TBusEditHandlers::EvtBusTbMatrixChange>(main).
template <auto Method>
TClosure<Method> Bound(TFmMain* main) {
    return {&PartOf<typename TClosureClass<decltype(Method)>::Type>(*main)};
}

// The view behind a view pointer of the main window, as its own class; null
// when there is no view or it is another class.
template <class View, class Handle>
View* EditViewAs(Handle* view) {
    return view ? dynamic_cast<View*>(view->ViewControl()) : nullptr;
}

// Handler families numbered 1 to 14 or 1 to 16 (EvtMix1ChChange ...): each
// member of a family is named with its number and does the family's step
// with it. M(prefix, n, suffix) is expanded for each number.
// clang-format off
#define HV_EDIT_NUMBERED_1_TO_14(M, prefix, suffix)                                                     \
    M(prefix, 1, suffix) M(prefix, 2, suffix) M(prefix, 3, suffix) M(prefix, 4, suffix) M(prefix, 5, suffix) \
    M(prefix, 6, suffix) M(prefix, 7, suffix) M(prefix, 8, suffix) M(prefix, 9, suffix)                     \
    M(prefix, 10, suffix) M(prefix, 11, suffix) M(prefix, 12, suffix) M(prefix, 13, suffix)                 \
    M(prefix, 14, suffix)
#define HV_EDIT_NUMBERED_1_TO_16(M, prefix, suffix) \
    HV_EDIT_NUMBERED_1_TO_14(M, prefix, suffix) M(prefix, 15, suffix) M(prefix, 16, suffix)
// clang-format on
// The declaration of a numbered switch handler.
#define HV_EDIT_SWITCH_DECL(prefix, n, suffix) void prefix##n##suffix(IHvBase* Sender, bool BtnState);
// The member pointer of a numbered handler, for tables of a family; the
// prefix names the class (TBusEditHandlers::EvtBusMxt).
#define HV_EDIT_MEMBER(prefix, n, suffix) &prefix##n##suffix,
