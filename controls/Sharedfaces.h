// Faces of controls alike, drawn once and shared: a map from what a face is
// drawn from to what drawing it gave (its pixels, and what else the control
// keeps of it), per thread as the text caches, bounded by starting over when
// full. A control that finds its face takes those pixels (QImage shares them
// until one side draws into its own); one that does not draws it and keeps it.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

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
