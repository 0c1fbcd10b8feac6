#include "Storedimage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "ExtCtrls.h"
#include "Gdataram.h"
#include "IdleSteps.h"
#include "Pageblock.h"

namespace {

constexpr size_t kImageSize = MIXER_DATA_AREA_SIZE;
// Pieces of this size pass through the streams, so that nothing of image
// size is held beside the copy while it is read or made.
constexpr size_t kPiece = 64 * 1024;
// How long a plain copy rests unchanged before it is deflated; while the
// program's idle steps are under way it rests again, so that the settling
// does not meet the idle work an operation leaves (File > Open of another
// family frees the old views one per turn: meeting it, the open of an HV470
// file after an older one stalled 10-20 ms longer).
constexpr unsigned kRestMs = 1000;

// How much of the image one turn of the event loop deflates while a rested
// copy settles: about 2 ms, so that the settling adds little to whatever else
// a turn serves.
constexpr size_t kTurnBytes = 1024 * 1024;

}  // namespace

// A deflation of an image at the fastest level that can stop after any
// amount of input and go on later.
class TStoredImage::TDeflating {
public:
    explicit TDeflating(const BYTE* image) {
        if (deflateInit(&z_, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
        z_.next_in = const_cast<Bytef*>(image);
    }
    ~TDeflating() { deflateEnd(&z_); }
    TDeflating(const TDeflating&) = delete;
    TDeflating& operator=(const TDeflating&) = delete;

    // Deflates up to `bytes` more of the image; true once all of it is.
    bool Step(size_t bytes) {
        const size_t more = std::min(bytes, kImageSize - given_);
        z_.avail_in += static_cast<uInt>(more);
        given_ += more;
        const int flush = given_ == kImageSize ? Z_FINISH : Z_NO_FLUSH;
        BYTE piece[kPiece];
        int r;
        do {
            z_.next_out = piece;
            z_.avail_out = kPiece;
            r = deflate(&z_, flush);
            if (r == Z_STREAM_ERROR) throw std::logic_error("deflate");
            out_.insert(out_.end(), piece, piece + (kPiece - z_.avail_out));
        } while (flush == Z_FINISH ? r != Z_STREAM_END : z_.avail_in > 0 || z_.avail_out == 0);
        return r == Z_STREAM_END;
    }
    std::vector<BYTE> Result() {
        out_.shrink_to_fit();
        return std::move(out_);
    }

private:
    z_stream z_{};
    size_t given_ = 0;
    std::vector<BYTE> out_;
};

std::vector<BYTE> TStoredImage::Deflated(const BYTE* image) {
    TDeflating whole(image);
    whole.Step(kImageSize);
    return whole.Result();
}

TStoredImage::TStoredImage() : settling_(std::make_unique<TTimer>(nullptr)) {
    settling_->SetEnabled(false);
    settling_->OnTimer = [this](TObject*) { SettleATurn(); };
}

template <class Piece>
void TStoredImage::Inflate(Piece&& piece) const {
    if (deflated_.empty()) {
        // Nothing taken yet: the copy is all zeros.
        static const BYTE zeros[kPiece] = {};
        for (size_t offset = 0; offset < kImageSize; offset += kPiece)
            if (!piece(offset, zeros, std::min(kPiece, kImageSize - offset))) break;
        return;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
    z.next_in = const_cast<Bytef*>(deflated_.data());
    z.avail_in = static_cast<uInt>(deflated_.size());
    const auto buffer = std::make_unique_for_overwrite<BYTE[]>(kPiece);
    size_t offset = 0;
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        z.next_out = buffer.get();
        z.avail_out = kPiece;
        r = inflate(&z, Z_NO_FLUSH);
        const size_t got = kPiece - z.avail_out;
        if ((r != Z_OK && r != Z_STREAM_END) || offset + got > kImageSize) {
            inflateEnd(&z);
            throw std::logic_error("inflate");
        }
        if (got && !piece(offset, buffer.get(), got)) break;
        offset += got;
    }
    inflateEnd(&z);
}

TStoredImage::~TStoredImage() = default;

BYTE* TStoredImage::Plain() {
    if (!plain_) {
        auto plain = std::make_unique<TPageBlock>(kImageSize);
        CopyTo(plain->Bytes());
        plain_ = std::move(plain);
    }
    // A change starts the rest again; a settling under way is dropped.
    deflating_.reset();
    settling_->SetEnabled(false);
    settling_->SetInterval(kRestMs);
    settling_->SetEnabled(true);
    return plain_->Bytes();
}

void TStoredImage::SettleATurn() {
    if (!plain_) {
        settling_->SetEnabled(false);
        return;
    }
    if (!deflating_) {
        if (TIdleSteps::AnyUnderWay()) return;  // the timer rests again
        deflating_ = std::make_unique<TDeflating>(plain_->Bytes());
        settling_->SetInterval(1);  // the next piece a turn later
    }
    if (!deflating_->Step(kTurnBytes)) return;
    deflated_ = deflating_->Result();
    deflating_.reset();
    plain_.reset();
    settling_->SetEnabled(false);
}

void TStoredImage::Settle() {
    settling_->SetEnabled(false);
    deflating_.reset();
    if (!plain_) return;
    deflated_ = Deflated(plain_->Bytes());
    plain_.reset();
}

void TStoredImage::Take(const BYTE* image) {
    if (!plain_) plain_ = std::make_unique<TPageBlock>(kImageSize);
    std::memcpy(Plain(), image, kImageSize);
}

void TStoredImage::Change(const std::function<void(BYTE* image)>& change) { change(Plain()); }

void TStoredImage::CopyTo(BYTE* image) const {
    if (plain_) {
        std::memcpy(image, plain_->Bytes(), kImageSize);
        return;
    }
    Inflate([&](size_t offset, const BYTE* bytes, size_t size) {
        std::memcpy(image + offset, bytes, size);
        return true;
    });
}

bool TStoredImage::Same(const BYTE* image) const {
    if (plain_) return std::memcmp(image, plain_->Bytes(), kImageSize) == 0;
    bool same = true;
    Inflate([&](size_t offset, const BYTE* bytes, size_t size) {
        same = std::memcmp(image + offset, bytes, size) == 0;
        return same;
    });
    return same;
}

void TStoredImage::Read(size_t offset, size_t size, BYTE* out) const {
    if (plain_) {
        std::memcpy(out, plain_->Bytes() + offset, size);
        return;
    }
    const size_t end = offset + size;
    Inflate([&](size_t at, const BYTE* bytes, size_t got) {
        const size_t from = std::max(at, offset), to = std::min(at + got, end);
        if (from < to) std::memcpy(out + (from - offset), bytes + (from - at), to - from);
        return at + got < end;
    });
}
