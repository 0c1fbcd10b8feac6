// How the strips of a view of channel pairs show: the one pairing rule of
// both families' strip views. Strip i belongs to pair i / 2 (strips 2p and
// 2p + 1, as the channels of the pair); a pair shows as one stereo strip, or
// as two mono strips, linked (one fader for both) or not. The HV470's views
// keep a kind per strip (TPairedStripView::StripKind), the older family's a
// mono flag per pair's first strip (TOldStripView::ShowPairs); both read it
// through these.
#pragma once

// A strip's kind; both strips of a pair have their pair's.
enum TStripKind : int { kStripMono = 1, kStripStereo = 2, kStripLinked = 3 };

// The pair of strip i, and its first strip.
constexpr int PairOfStrip(int i) { return i / 2; }
constexpr int FirstStripOfPair(int p) { return 2 * p; }
// Whether strip i is its pair's first.
constexpr bool IsFirstOfPair(int i) { return i % 2 == 0; }
// Whether a strip of the kind shows through its pair's stereo module, or as
// a linked mono strip.
constexpr bool ShowsStereo(int kind) { return kind == kStripStereo; }
constexpr bool ShowsLinked(int kind) { return kind == kStripLinked; }
// The kind of both strips of a pair: stereo, else linked or not.
constexpr int PairStripKind(bool stereo, bool linked) {
    return stereo ? kStripStereo : linked ? kStripLinked : kStripMono;
}

// Parents the modules of each pair (2p, 2p + 1) of `count` strips by the
// kind of the pair's first strip: its stereo module for a stereo pair (the
// two mono ones released), else its two mono ones (the stereo one released).
template <class KindOf, class Mono, class Stereo, class Adopt, class Release>
void ShowPairStrips(int count, KindOf kindOf, Mono mono, Stereo stereo, Adopt adopt, Release release) {
    for (int i = 0; i + 1 < count; i += 2) {
        if (ShowsStereo(kindOf(i))) {
            release(mono(i));
            release(mono(i + 1));
            adopt(stereo(PairOfStrip(i)));
        } else {
            release(stereo(PairOfStrip(i)));
            adopt(mono(i));
            adopt(mono(i + 1));
        }
    }
}
