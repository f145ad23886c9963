#include "ShapeStamps.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace {

constexpr int StampCorners = 8;
constexpr int StampExtent = 64; // the largest side of a stamped shape's box
constexpr int StampPenWidth = 16;
constexpr size_t StampCacheLimit = 4096;
constexpr ColorRef StampFill = 1;
constexpr ColorRef StampPen = 2;
constexpr ColorRef StampBackground = 3;

// A shape as its stamp depends on it: who draws it, its corners relative to the
// top left of their box, the pen's style and width, whether it fills, and the
// background mode. Colours are not part of it.
struct StampKey {
    DrawShapeAfresh Draw = nullptr;
    StampKind Kind = StampKind::Polygon;
    int Count = 0;
    int PenStyle = 0;
    int PenWidth = 0;
    bool NullBrush = false;
    bool OpaqueBackground = false;
    std::array<POINT, StampCorners> Corners{};
    bool operator==(const StampKey&) const = default;
};

struct StampKeyHash {
    size_t operator()(const StampKey& key) const {
        size_t hash = reinterpret_cast<std::uintptr_t>(key.Draw);
        const auto mix = [&hash](std::int64_t value) { hash = hash * 1000003u ^ static_cast<size_t>(value); };
        mix(static_cast<int>(key.Kind));
        mix(key.Count);
        mix(key.PenStyle);
        mix(key.PenWidth);
        mix(key.NullBrush * 2 + key.OpaqueBackground);
        for (int i = 0; i < key.Count; ++i)
            mix((std::int64_t(key.Corners[static_cast<size_t>(i)].x) << 32) ^
                key.Corners[static_cast<size_t>(i)].y);
        return hash;
    }
};

// Length pixels from (Dx, Dy) relative to the box's top left, painted with Paint
// (one of the stand-in colours).
struct StampRun {
    std::int16_t Dx = 0;
    std::int16_t Dy = 0;
    std::int16_t Length = 0;
    ColorRef Paint = 0;
};

struct Stamp {
    bool Usable = false; // false when the drawing left pixels the stamp cannot carry
    std::vector<StampRun> Runs;
};

// The stamps made on this thread, and the one used last: symbols of a layer
// mostly share their shape, which then costs one comparison of keys.
struct StampCache {
    std::unordered_map<StampKey, Stamp, StampKeyHash> Made;
    StampKey LastKey;
    const Stamp* Last = nullptr;
};

StampCache& Stamps() {
    thread_local StampCache cache;
    return cache;
}

// A black scratch image of the format with the key's shape drawn on it by the
// key's drawing in the stand-in colours, its box margin pixels in from the edges.
QImage ScratchImage(const StampKey& key, QImage::Format format, int margin) {
    const auto corners = std::span(key.Corners).first(static_cast<size_t>(key.Count));
    int right = 0;
    int bottom = 0;
    std::array<POINT, StampCorners> at{};
    for (size_t i = 0; i < corners.size(); ++i) {
        right = std::max(right, corners[i].x);
        bottom = std::max(bottom, corners[i].y);
        at[i] = {corners[i].x + margin, corners[i].y + margin};
    }
    QImage scratch(right + 2 * margin + 1, bottom + 2 * margin + 1, format);
    scratch.fill(Qt::black);
    StampedShape shape;
    shape.Kind = key.Kind;
    shape.Corners = std::span(at).first(corners.size());
    shape.PenStyle = key.PenStyle;
    shape.PenWidth = key.PenWidth;
    shape.NullBrush = key.NullBrush;
    shape.OpaqueBackground = key.OpaqueBackground;
    key.Draw(scratch, shape, {StampFill, StampPen, StampBackground});
    return scratch;
}

// What each pixel of the scratch image was painted with, as runs from the box's
// top left; unusable when paint reached the edges or mixed with the black below.
Stamp ReadStamp(const QImage& scratch, int margin) {
    Stamp stamp;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            const ColorRef paint = ColorOfPixel(row[x]);
            if (paint == 0)
                continue;
            const bool edge = x == 0 || y == 0 || x == scratch.width() - 1 || y == scratch.height() - 1;
            if (edge || (paint != StampFill && paint != StampPen && paint != StampBackground))
                return {};
            StampRun* last = stamp.Runs.empty() ? nullptr : &stamp.Runs.back();
            if (last && last->Dy == y - margin && last->Dx + last->Length == x - margin &&
                last->Paint == paint)
                ++last->Length;
            else
                stamp.Runs.push_back(
                    {static_cast<std::int16_t>(x - margin), static_cast<std::int16_t>(y - margin), 1, paint});
        }
    }
    stamp.Usable = true;
    return stamp;
}

Stamp MakeStamp(const StampKey& key, QImage::Format format) {
    const int margin = key.PenWidth + 2;
    return ReadStamp(ScratchImage(key, format, margin), margin);
}

// The stamp of the key, made on first use.
const Stamp& FindStamp(const StampKey& key, QImage::Format format) {
    StampCache& cache = Stamps();
    if (!cache.Last || !(cache.LastKey == key)) {
        auto found = cache.Made.find(key);
        if (found == cache.Made.end()) {
            if (cache.Made.size() >= StampCacheLimit)
                cache.Made.clear();
            found = cache.Made.emplace(key, MakeStamp(key, format)).first;
        }
        cache.LastKey = key;
        cache.Last = &found->second;
    }
    return *cache.Last;
}

// The device box of a shape's corners.
struct DeviceBox {
    std::int64_t Left = INT64_MAX;
    std::int64_t Top = INT64_MAX;
    std::int64_t Right = INT64_MIN;
    std::int64_t Bottom = INT64_MIN;
};

DeviceBox BoxOf(const StampedShape& shape) {
    DeviceBox box;
    for (const POINT& point : shape.Corners) {
        box.Left = std::min(box.Left, point.x + shape.ShiftX);
        box.Top = std::min(box.Top, point.y + shape.ShiftY);
        box.Right = std::max(box.Right, point.x + shape.ShiftX);
        box.Bottom = std::max(box.Bottom, point.y + shape.ShiftY);
    }
    return box;
}

StampKey KeyOf(const StampedShape& shape, const DeviceBox& box, DrawShapeAfresh draw) {
    StampKey key;
    key.Draw = draw;
    key.Kind = shape.Kind;
    key.Count = static_cast<int>(shape.Corners.size());
    key.PenStyle = shape.PenStyle;
    key.PenWidth = std::max(shape.PenWidth, 1);
    key.NullBrush = shape.NullBrush;
    key.OpaqueBackground = shape.OpaqueBackground;
    for (size_t i = 0; i < shape.Corners.size(); ++i)
        key.Corners[i] = {static_cast<std::int32_t>(shape.Corners[i].x + shape.ShiftX - box.Left),
                          static_cast<std::int32_t>(shape.Corners[i].y + shape.ShiftY - box.Top)};
    return key;
}

void PaintRuns(const Stamp& stamp, const StampPaints& paints, const DirectPixels& pixels,
               const DeviceBox& box) {
    static_assert(StampFill == 1 && StampPen == 2 && StampBackground == 3); // the paints by stand-in colour
    const std::array<std::uint32_t, 4> values{0, paints.Fill, paints.Pen, paints.Background};
    std::uint32_t* const origin = pixels.Bits + box.Top * pixels.Stride + box.Left;
    for (const StampRun& run : stamp.Runs) {
        std::uint32_t* at = origin + run.Dy * pixels.Stride + run.Dx;
        const std::uint32_t value = values[static_cast<size_t>(run.Paint)];
        for (std::uint32_t* const end = at + run.Length; at != end; ++at)
            *at = value;
    }
}

} // namespace

bool PaintStamped(const StampedShape& shape, const StampPaints& paints, const DirectPixels& pixels,
                  DrawShapeAfresh draw) {
    if (shape.Corners.size() > StampCorners || shape.PenWidth > StampPenWidth)
        return false;
    const DeviceBox box = BoxOf(shape);
    // The whole shape and its pen lie well inside the surface, so nothing is clipped.
    const int margin = std::max(shape.PenWidth, 1) + 2;
    if (box.Right - box.Left > StampExtent || box.Bottom - box.Top > StampExtent || box.Left < margin ||
        box.Top < margin || box.Right + margin >= pixels.Width || box.Bottom + margin >= pixels.Height)
        return false;
    const Stamp& stamp = FindStamp(KeyOf(shape, box, draw), pixels.Format);
    if (!stamp.Usable)
        return false;
    PaintRuns(stamp, paints, pixels, box);
    return true;
}
