/*
 * Holds one replaceable factory for each of the two windows: the setters swap in a maker and hand
 * back the old one, and the Make functions call whichever maker is registered at that moment.
 */
#include "Windowmakers.h"

#include <utility>

namespace {

// Registered and used on the UI thread only.
TGeqWindowMaker& GeqMaker() {
    // Being local, the maker is built on first use, so a setter called during another unit's
    // static initialization finds it ready.
    static TGeqWindowMaker maker;
    return maker;
}

TDnotchWindowMaker& DnotchMaker() {
    static TDnotchWindowMaker maker;
    return maker;
}

}  // namespace

TGeqWindowMaker SetGeqWindowMaker(TGeqWindowMaker maker) { return std::exchange(GeqMaker(), std::move(maker)); }

TDnotchWindowMaker SetDnotchWindowMaker(TDnotchWindowMaker maker) {
    return std::exchange(DnotchMaker(), std::move(maker));
}

IHvGeqWindow* MakeGeqWindow(TComponent* owner) { return GeqMaker() ? GeqMaker()(owner) : nullptr; }

TCustomForm* MakeDnotchWindow(TComponent* owner, int ch) { return DnotchMaker() ? DnotchMaker()(owner, ch) : nullptr; }

IHvGeqWindow* GeqWindowOf(TCustomForm* form) { return dynamic_cast<IHvGeqWindow*>(form); }

IHvDnotchWindow* DnotchWindowOf(TCustomForm* form) { return dynamic_cast<IHvDnotchWindow*>(form); }
