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

namespace {

constexpr size_t kImageSize = MIXER_DATA_AREA_SIZE;
// Pieces of this size pass through the streams, so that nothing of image
// size is held beside the copy while it is read or made.
constexpr size_t kPiece = 64 * 1024;
// How long a plain copy rests unchanged before it is deflated.
constexpr unsigned kRestMs = 1000;

// Deflates what `next(bytes, size)` hands over piece by piece (it returns
// false after the last) at the fastest level.
template <class Next>
std::vector<BYTE> DeflatePieces(Next&& next) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
    std::vector<BYTE> out;
    BYTE piece[kPiece];
    bool more = true;
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        if (z.avail_in == 0 && more) {
            const BYTE* bytes = nullptr;
            size_t size = 0;
            more = next(bytes, size);
            z.next_in = const_cast<Bytef*>(bytes);
            z.avail_in = static_cast<uInt>(size);
        }
        z.next_out = piece;
        z.avail_out = kPiece;
        r = deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
        if (r == Z_STREAM_ERROR) {
            deflateEnd(&z);
            throw std::logic_error("deflate");
        }
        out.insert(out.end(), piece, piece + (kPiece - z.avail_out));
    }
    deflateEnd(&z);
    out.shrink_to_fit();
    return out;
}

std::vector<BYTE> DeflateImage(const BYTE* image) {
    return DeflatePieces([&](const BYTE*& bytes, size_t& size) {
        bytes = image;
        size = kImageSize;
        return false;
    });
}

}  // namespace

TStoredImage::TStoredImage() : settling_(std::make_unique<TTimer>(nullptr)) {
    settling_->SetEnabled(false);
    settling_->SetInterval(kRestMs);
    settling_->OnTimer = [this](TObject*) { Settle(); };
    static const BYTE zeros[kPiece] = {};
    size_t left = kImageSize;
    deflated_ = DeflatePieces([&](const BYTE*& bytes, size_t& size) {
        size = std::min(left, kPiece);
        bytes = zeros;
        left -= size;
        return left > 0;
    });
}

template <class Piece>
void TStoredImage::Inflate(Piece&& piece) const {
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
        auto plain = std::make_unique_for_overwrite<BYTE[]>(kImageSize);
        CopyTo(plain.get());
        plain_ = std::move(plain);
    }
    settling_->SetEnabled(false);
    settling_->SetEnabled(true);
    return plain_.get();
}

void TStoredImage::Settle() {
    settling_->SetEnabled(false);
    if (!plain_) return;
    deflated_ = DeflateImage(plain_.get());
    plain_.reset();
}

void TStoredImage::Take(const BYTE* image) {
    if (!plain_) plain_ = std::make_unique_for_overwrite<BYTE[]>(kImageSize);
    std::memcpy(Plain(), image, kImageSize);
}

void TStoredImage::Change(const std::function<void(BYTE* image)>& change) { change(Plain()); }

void TStoredImage::CopyTo(BYTE* image) const {
    if (plain_) {
        std::memcpy(image, plain_.get(), kImageSize);
        return;
    }
    Inflate([&](size_t offset, const BYTE* bytes, size_t size) {
        std::memcpy(image + offset, bytes, size);
        return true;
    });
}

bool TStoredImage::Same(const BYTE* image) const {
    if (plain_) return std::memcmp(image, plain_.get(), kImageSize) == 0;
    bool same = true;
    Inflate([&](size_t offset, const BYTE* bytes, size_t size) {
        same = std::memcmp(image + offset, bytes, size) == 0;
        return same;
    });
    return same;
}

void TStoredImage::Read(size_t offset, size_t size, BYTE* out) const {
    if (plain_) {
        std::memcpy(out, plain_.get() + offset, size);
        return;
    }
    const size_t end = offset + size;
    Inflate([&](size_t at, const BYTE* bytes, size_t got) {
        const size_t from = std::max(at, offset), to = std::min(at + got, end);
        if (from < to) std::memcpy(out + (from - offset), bytes + (from - at), to - from);
        return at + got < end;
    });
}
