#include "skins/palette.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace tavrin::skins {

namespace {

using ColourKey = std::uint32_t;
using Counts = std::unordered_map<ColourKey, std::size_t>;

constexpr ColourKey kWhiteKey = 0xFFFFFF;

ColourKey KeyOf(const std::uint8_t* p) {
    return static_cast<ColourKey>(p[0]) << 16 | static_cast<ColourKey>(p[1]) << 8 | p[2];
}

Rgb RgbOf(ColourKey key) {
    return {static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8),
            static_cast<std::uint8_t>(key)};
}

int Channel(ColourKey key, int shift) { return static_cast<int>((key >> shift) & 0xFF); }

// The largest step of one channel between the two colours (the inner loop of the palette search).
int Shift(ColourKey a, ColourKey b) {
    const int r = std::abs(Channel(a, 16) - Channel(b, 16));
    const int g = std::abs(Channel(a, 8) - Channel(b, 8));
    const int bl = std::abs(Channel(a, 0) - Channel(b, 0));
    const int most = r > g ? r : g;
    return most > bl ? most : bl;
}

int SquaredDistance(ColourKey a, ColourKey b) {
    int sum = 0;
    for (int s : {16, 8, 0}) {
        const int d = Channel(a, s) - Channel(b, s);
        sum += d * d;
    }
    return sum;
}

// The picture's own palette, in the order the colours first appear, when it has at most 256
// colours. Pictures are mostly runs of one colour, so each run is looked up once.
std::optional<IndexedImage> OwnPalette(const RgbaImage& image) {
    std::unordered_map<ColourKey, std::uint8_t> indexOf;
    IndexedImage indexed;
    indexed.width = image.width;
    indexed.height = image.height;
    const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
    indexed.indices.resize(pixelCount);
    ColourKey previous = 0;
    std::uint8_t index = 0;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const ColourKey colour = KeyOf(&image.pixels[i * 4]);
        if (i == 0 || colour != previous) {
            const auto [at, isNew] = indexOf.try_emplace(colour, static_cast<std::uint8_t>(indexOf.size()));
            if (isNew) {
                if (indexed.palette.size() == 256) return std::nullopt;
                indexed.palette.push_back(RgbOf(colour));
            }
            index = at->second;
            previous = colour;
        }
        indexed.indices[i] = index;
    }
    return indexed;
}

// Looks a value up by key once per run of equal keys.
template <class Map>
class RunLookup {
public:
    explicit RunLookup(const Map& map) : map_(map) {}
    typename Map::mapped_type operator()(typename Map::key_type key) {
        if (!valid_ || key != key_) {
            key_ = key;
            value_ = map_.at(key);
            valid_ = true;
        }
        return value_;
    }

private:
    const Map& map_;
    bool valid_ = false;
    typename Map::key_type key_{};
    typename Map::mapped_type value_{};
};

// Every colour its own entry, the most frequent first.
std::vector<ColourKey> ExactPalette(const Counts& counts) {
    std::vector<ColourKey> palette;
    for (const auto& [key, count] : counts) palette.push_back(key);
    std::sort(palette.begin(), palette.end(), [&](ColourKey a, ColourKey b) {
        const std::size_t ca = counts.at(a);
        const std::size_t cb = counts.at(b);
        return ca != cb ? ca > cb : a < b;
    });
    return palette;
}

// A picture's colours to write. Pixels that the base picture fixes take its colour; the other
// colours keep theirs when all fit in 256 entries, else map to entries chosen greedily (white
// first, then the colour that brings the most colours not yet within reach of an entry), with
// the entries the base brings free to use, then the most frequent colours back to themselves
// until there are exactUpTo entries. Nothing when 256 entries do not reach every colour.
std::optional<IndexedImage> Quantise(const RgbaImage& picture, std::size_t exactUpTo, const RgbaImage* base,
                                     const RgbaImage* baseWritten) {
    const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
    std::vector<ColourKey> target(pixelCount);
    std::vector<std::uint8_t> fixed(pixelCount, 0);  // not vector<bool>: this is the hot loop
    std::vector<ColourKey> entries;                  // the palette, in order of choice
    std::unordered_map<ColourKey, bool> isEntry;
    auto addEntry = [&](ColourKey key) {
        if (isEntry.emplace(key, true).second) entries.push_back(key);
    };
    Counts freeCounts;
    ColourKey lastEntry = 0;
    bool anyEntry = false;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const ColourKey colour = KeyOf(&picture.pixels[i * 4]);
        if (base != nullptr && KeyOf(&base->pixels[i * 4]) == colour) {
            fixed[i] = 1;
            target[i] = KeyOf(&baseWritten->pixels[i * 4]);
            if (!anyEntry || target[i] != lastEntry) addEntry(target[i]);
            lastEntry = target[i];
            anyEntry = true;
        } else {
            std::size_t end = i + 1;
            while (end < pixelCount && KeyOf(&picture.pixels[end * 4]) == colour &&
                   (base == nullptr || KeyOf(&base->pixels[end * 4]) != colour)) {
                ++end;
            }
            freeCounts[colour] += end - i;
            i = end - 1;
        }
    }
    const std::vector<ColourKey> byFrequency = ExactPalette(freeCounts);
    std::unordered_map<ColourKey, ColourKey> mapping;
    std::size_t unreached = 0;
    for (ColourKey colour : byFrequency) unreached += isEntry.count(colour) == 0 ? 1 : 0;
    if (entries.size() + unreached > 256) {
        const std::size_t n = byFrequency.size();
        std::vector<std::vector<std::size_t>> reach(n);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                if (Shift(byFrequency[i], byFrequency[j]) <= kMaxColourShift) reach[i].push_back(j);
            }
        }
        std::vector<std::uint8_t> covered(n, 0);
        std::size_t left = n;
        auto cover = [&](std::size_t j) {
            if (!covered[j]) --left;
            covered[j] = 1;
        };
        for (std::size_t j = 0; j < n; ++j) {
            for (ColourKey entry : entries) {
                if (Shift(byFrequency[j], entry) <= kMaxColourShift) cover(j);
            }
        }
        auto choose = [&](std::size_t i) {
            addEntry(byFrequency[i]);
            for (std::size_t j : reach[i]) cover(j);
        };
        const auto white = std::find(byFrequency.begin(), byFrequency.end(), kWhiteKey);
        if (white != byFrequency.end()) choose(static_cast<std::size_t>(white - byFrequency.begin()));
        while (left > 0) {
            if (entries.size() >= 256) return std::nullopt;
            std::size_t best = 0;
            std::size_t bestGain = 0;
            for (std::size_t i = 0; i < n; ++i) {
                std::size_t gain = 0;
                for (std::size_t j : reach[i]) gain += covered[j] ? 0 : 1;
                if (gain > bestGain) {
                    best = i;
                    bestGain = gain;
                }
            }
            choose(best);
        }
        for (std::size_t i = 0; i < n && entries.size() < exactUpTo; ++i) addEntry(byFrequency[i]);
        for (ColourKey colour : byFrequency) {
            ColourKey best = entries.front();
            for (ColourKey entry : entries) {
                const int shift = Shift(colour, entry);
                const int bestShift = Shift(colour, best);
                if (shift < bestShift ||
                    (shift == bestShift && SquaredDistance(colour, entry) < SquaredDistance(colour, best))) {
                    best = entry;
                }
            }
            mapping[colour] = best;
        }
    } else {
        for (ColourKey colour : byFrequency) {
            addEntry(colour);
            mapping[colour] = colour;
        }
    }
    RunLookup mapped(mapping);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        if (!fixed[i]) target[i] = mapped(KeyOf(&picture.pixels[i * 4]));
    }
    // Only the entries some pixel uses, the most used first.
    Counts used;
    for (std::size_t i = 0; i < pixelCount;) {
        std::size_t end = i + 1;
        while (end < pixelCount && target[end] == target[i]) ++end;
        used[target[i]] += end - i;
        i = end;
    }
    const std::vector<ColourKey> palette = ExactPalette(used);
    std::unordered_map<ColourKey, std::uint8_t> indexOf;
    for (std::size_t i = 0; i < palette.size(); ++i) indexOf[palette[i]] = static_cast<std::uint8_t>(i);
    IndexedImage indexed;
    indexed.width = picture.width;
    indexed.height = picture.height;
    for (ColourKey key : palette) indexed.palette.push_back(RgbOf(key));
    indexed.indices.resize(pixelCount);
    RunLookup index(indexOf);
    for (std::size_t i = 0; i < pixelCount; ++i) indexed.indices[i] = index(target[i]);
    return indexed;
}

// The picture with the pixels the base fixes in the base's written colours, all others as drawn.
RgbaImage WithBase(const RgbaImage& picture, const RgbaImage* base, const RgbaImage* baseWritten) {
    RgbaImage out = picture;
    if (base == nullptr) return out;
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        if (KeyOf(&picture.pixels[i]) == KeyOf(&base->pixels[i]))
            std::copy_n(&baseWritten->pixels[i], 3, &out.pixels[i]);
    }
    return out;
}

}  // namespace

std::vector<ReducedPicture> ReduceColours(const std::vector<RgbaImage>& pictures, std::size_t entriesLeftForStates) {
    std::vector<ReducedPicture> result;
    for (const RgbaImage& picture : pictures) {
        ReducedPicture reduced;
        reduced.indexed = OwnPalette(picture);
        if (!reduced.indexed) break;
        reduced.pixels = picture;
        result.push_back(std::move(reduced));
    }
    if (result.size() == pictures.size()) return result;
    result.clear();
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        // The first sets the pixels the others leave as they are.
        const RgbaImage* base = p == 0 ? nullptr : &pictures[0];
        const RgbaImage* baseWritten = base != nullptr ? &result[0].pixels : nullptr;
        ReducedPicture reduced;
        // The first of several leaves entries over for what the others light or press.
        const std::size_t exactUpTo = p == 0 && pictures.size() > 1 ? 256 - entriesLeftForStates : 256;
        reduced.indexed = Quantise(pictures[p], exactUpTo, base, baseWritten);
        reduced.pixels =
            reduced.indexed ? reduced.indexed->ToRgba() : WithBase(pictures[p], base, baseWritten);
        result.push_back(std::move(reduced));
    }
    return result;
}

std::optional<IndexedImage> ToIndexed(const RgbaImage& image) { return ReduceColours({image})[0].indexed; }

}  // namespace tavrin::skins
