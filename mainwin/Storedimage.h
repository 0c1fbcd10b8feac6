// The PC-side copy of a mixer data image, kept deflated.
//
// The copy is read or written whole a few times in a run (a connection, a
// disconnection, a save, new data), while held plain it would keep 4.6 MB
// resident for the whole run. Its records repeat (channel after channel of
// the same layout, most of it defaults), so it deflates to about 100 KB; the
// fastest level takes about 8 ms to deflate an image and 3 ms to read it
// back or compare it (bench_StoredImageBench). One handler often stores and
// reads the copy several times (File > Open stores new data's image, reads
// it back, stores the file's and reads that back), so what is taken stays
// plain, and each of those is a copy, until the copy has rested a second
// and the program's idle steps have ended: then the event loop deflates it a
// megabyte a turn (about 2 ms each), so that the settling adds little to
// whatever else a turn serves. UI thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Windows.h"

class TPageBlock;
class TTimer;

class TStoredImage {
public:
    // Every image is MIXER_DATA_AREA_SIZE bytes. A new copy is all zeros.
    TStoredImage();
    ~TStoredImage();

    // The copy becomes `image`.
    void Take(const BYTE* image);
    // Hands the copy, plain, to `change`, which alters it in place.
    void Change(const std::function<void(BYTE* image)>& change);
    // Writes the copy into `image`.
    void CopyTo(BYTE* image) const;
    // Whether the copy is byte for byte `image`; reads no further than the
    // first difference.
    bool Same(const BYTE* image) const;
    // `size` bytes of the copy from `offset` into `out`.
    void Read(size_t offset, size_t size, BYTE* out) const;

    // Deflates a plain copy now, all at once.
    void Settle();
    bool Settled() const { return !plain_; }

private:
    class TDeflating;
    BYTE* Plain();
    // A turn of the rested copy's settling.
    void SettleATurn();
    static std::vector<BYTE> Deflated(const BYTE* image);
    // Inflates the copy in pieces, handing each to `piece(offset, bytes,
    // size)`, until the image ends or `piece` returns false.
    template <class Piece>
    void Inflate(Piece&& piece) const;

    std::vector<BYTE> deflated_;             // none: all zeros, as nothing was taken
    std::unique_ptr<TPageBlock> plain_;      // what was taken, until it is deflated
    std::unique_ptr<TDeflating> deflating_;  // a settling under way
    std::unique_ptr<TTimer> settling_;
};
