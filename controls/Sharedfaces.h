// Faces of controls alike, drawn once and shared: a map from what a face is
// drawn from to what drawing it gave (its pixels, and what else the control
// keeps of it), per thread as the text caches, bounded by starting over when
// full. A control that finds its face takes those pixels (QImage shares them
// until one side draws into its own); one that does not draws it and keeps it.
#pragma once

#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>

#include <QHash>

#include "Graphics.h"

template <class Key, class Face, class Hash, std::size_t Max>
class TSharedFaces {
public:
    static const Face* Find(const Key& key) {
        auto& faces = Map();
        auto it = faces.find(key);
        return it == faces.end() ? nullptr : &it->second;
    }
    static void Keep(Key key, Face face) {
        auto& faces = Map();
        if (faces.size() >= Max) faces.clear();
        faces.emplace(std::move(key), std::move(face));
    }

private:
    static std::unordered_map<Key, Face, Hash>& Map() {
        thread_local std::unordered_map<Key, Face, Hash> faces;
        return faces;
    }
};

// What drawing a face leaves in the canvas, given back with a shared face,
// so that whatever draws on the picture next finds the canvas the same.
struct TCanvasState {
    TColor brushColour, penColour;
    TBrushStyle brushStyle;
    TPenStyle penStyle;
    TPenMode penMode;
    int penWidth;
    TCopyMode copyMode;
    TPoint penPos;

    static TCanvasState Of(TCanvas* c) {
        return {c->Brush()->Color(), c->Pen()->Color(), c->Brush()->Style(), c->Pen()->Style(),
                c->Pen()->Mode(),    c->Pen()->Width(), c->CopyMode(),       c->PenPos()};
    }
    void GiveTo(TCanvas* c) const {
        c->Brush()->SetColor(brushColour);
        c->Brush()->SetStyle(brushStyle);
        c->Pen()->SetColor(penColour);
        c->Pen()->SetStyle(penStyle);
        c->Pen()->SetMode(penMode);
        c->Pen()->SetWidth(penWidth);
        c->SetCopyMode(copyMode);
        c->SetPenPos(penPos);
    }
};

// What a graph's face is drawn from: its record (compared whole, as the
// graphs store it), its size, its look and its two colours.
template <class Acc>
struct TGrafFaceKey {
    Acc data;
    int width, height;
    bool dtl;
    TColor wave, colour;
    bool operator==(const TGrafFaceKey& o) const {
        return std::memcmp(&data, &o.data, sizeof data) == 0 && width == o.width && height == o.height &&
               dtl == o.dtl && wave == o.wave && colour == o.colour;
    }
};

template <class Acc>
struct TGrafFaceHash {
    std::size_t operator()(const TGrafFaceKey<Acc>& k) const {
        std::size_t h = qHashBits(&k.data, sizeof k.data);
        for (int v : {k.width, k.height, k.dtl ? 1 : 0, k.wave, k.colour})
            h = h * 0x100000001B3ull ^ static_cast<std::size_t>(static_cast<unsigned>(v));
        return h;
    }
};
