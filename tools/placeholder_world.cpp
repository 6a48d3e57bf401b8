#include "tools/placeholder_world.h"

#include "data/world_content.h"
#include "engine/gisk.h"
#include "engine/world/walk.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_gates.h"
#include "tools/placeholder_images.h"
#include "tools/sprite_writer.h"

#include <map>
#include <set>

namespace {

bool is_area(const WorldRow& r) {
    return r.op == WR_PORTAL || r.op == WR_PORTAL_FIXED || r.op == WR_STEP;
}

// Collects the image of every row that shows one: the creators and the frame changes (a
// setting row's `frame` is the attribute's value, not an image).
void collect(const char*, const WorldRow* rows, size_t count, void* context) {
    auto& images = *static_cast<std::map<s32, bool>*>(context);
    for (size_t i = 0; i < count; ++i) {
        const WorldRow& r = rows[i];
        if (!world_row_creates(r) && r.op != WR_FRAME) continue;
        const s32 image = r.frame < 0 ? -r.frame : r.frame;
        if (image == 0) continue;
        images[image] = images[image] || is_area(r);
    }
}

// Collects the image of every step area or door whose point lies so near the map's top edge that
// a box centred on it is out of the feet's reach (a person stands with his feet some pixels below
// the edge, the height of a head above them).
void collect_top_edge(const char*, const WorldRow* rows, size_t count, void* context) {
    auto& images = *static_cast<std::set<s32>*>(context);
    for (size_t i = 0; i < count; ++i) {
        const WorldRow& r = rows[i];
        if (!world_row_creates(r) || !is_area(r) || r.y >= PLACEHOLDER_AREA_H / 2) continue;
        images.insert(r.frame < 0 ? -r.frame : r.frame);
    }
}

void put_u16(std::vector<u8>& bytes, size_t at, s32 value) {
    bytes[at] = u8(value & 0xFF);
    bytes[at + 1] = u8((value >> 8) & 0xFF);
}

// Whether a picture's anchor stands it on its point, as the hit test and the drawing place it:
// the anchor within the middle half of its width and on one of its bottom rows.
bool stands_on_point(const std::vector<u8>& bytes) {
    if (bytes.size() < 8) return false;
    const auto at = [&](size_t i) { return s32(bytes[i] | bytes[i + 1] << 8); };
    const s32 w = at(0), h = at(2), hot_x = s32(s16(at(4))), hot_y = s32(s16(at(6)));
    return hot_x >= w / 4 && hot_x < w - w / 4 && hot_y >= h - 4 && hot_y < h;
}

// The search of `placeholder_creating_row`.
struct FindRow {
    s32 obj, map;
    const WorldRow* row = nullptr;
};
void find_row(const char*, const WorldRow* rows, size_t count, void* context) {
    FindRow& f = *static_cast<FindRow*>(context);
    for (size_t i = 0; i < count && f.row == nullptr; ++i)
        if (world_row_creates(rows[i]) && rows[i].obj == f.obj && rows[i].map == f.map)
            f.row = &rows[i];
}

// The boxes of the gates laid on the doors they bar (image id -> sprite): the door's area box
// (its top-edge box where it takes one) and the band around it, the hotspot at the gate's point
// (counted from the right for a mirrored frame, as the hit test counts it).
std::map<s32, std::vector<u8>> ring_gate_sprites(const std::set<s32>& top_edge) {
    std::map<s32, std::vector<u8>> sprites;
    for (const PlaceholderGate& g : placeholder_gates()) {
        if (!g.rings_beyond) continue;
        const WorldRow* gate = placeholder_creating_row(g.gate, g.map);
        const WorldRow* door = placeholder_creating_row(g.beyond, g.map);
        if (gate == nullptr || door == nullptr || door->frame < 0) continue;
        const s32 door_h =
            top_edge.contains(door->frame) ? PLACEHOLDER_TOP_EDGE_AREA_H : PLACEHOLDER_AREA_H;
        const s32 left = door->x - PLACEHOLDER_AREA_W / 2 - PLACEHOLDER_GATE_BAND;
        const s32 top = door->y - PLACEHOLDER_AREA_H / 2 - PLACEHOLDER_GATE_BAND;
        const s32 w = PLACEHOLDER_AREA_W + 2 * PLACEHOLDER_GATE_BAND;
        const s32 h = door_h + 2 * PLACEHOLDER_GATE_BAND;
        const s32 image = gate->frame < 0 ? -gate->frame : gate->frame;
        std::vector<u8> sprite = placeholder_box_sprite(image, w, h);
        put_u16(sprite, 4, gate->frame < 0 ? left + w - 1 - gate->x : gate->x - left);
        put_u16(sprite, 6, gate->y - top);
        sprites[image] = std::move(sprite);
    }
    return sprites;
}

} // namespace

const WorldRow* placeholder_creating_row(s32 obj, s32 map) {
    FindRow f{obj, map};
    world_content_visit(find_row, &f);
    return f.row;
}

std::vector<u8> placeholder_world_sprite(s32 image_id, bool area) {
    const s32 w = area ? PLACEHOLDER_AREA_W : PLACEHOLDER_FIGURE_W;
    const s32 h = area ? PLACEHOLDER_AREA_H : PLACEHOLDER_FIGURE_H;
    std::vector<u8> sprite = placeholder_box_sprite(image_id, w, h);
    // The box's hotspot (header bytes 4..7): the middle of an area, the foot point of a figure.
    put_u16(sprite, 4, w / 2);
    put_u16(sprite, 6, area ? h / 2 : h - 1);
    return sprite;
}

std::vector<u8> placeholder_top_edge_area_sprite(s32 image_id) {
    std::vector<u8> sprite =
        placeholder_box_sprite(image_id, PLACEHOLDER_AREA_W, PLACEHOLDER_TOP_EDGE_AREA_H);
    put_u16(sprite, 4, PLACEHOLDER_AREA_W / 2);
    put_u16(sprite, 6, PLACEHOLDER_AREA_H / 2);
    return sprite;
}

std::set<s32> placeholder_top_edge_images() {
    std::set<s32> images;
    world_content_visit(collect_top_edge, &images);
    return images;
}

std::vector<std::pair<s32, bool>> placeholder_world_images() {
    std::map<s32, bool> images;
    world_content_visit(collect, &images);
    return {images.begin(), images.end()};
}

void image_put_placeholder_world(ArcBuilder& builder) {
    // The rows are constants, so the boxes are drawn once per run and copied into each archive.
    struct Box {
        u32 id;
        bool area;
        std::vector<u8> sprite;
    };
    static const std::vector<Box> boxes = [] {
        std::vector<Box> all;
        const std::set<s32> top_edge = placeholder_top_edge_images();
        std::map<s32, std::vector<u8>> rings = ring_gate_sprites(top_edge);
        for (const auto& [image, area] : placeholder_world_images()) {
            const auto ring = rings.find(image);
            all.push_back({u32(ARC_IMAGE_BASE + image), area,
                           ring != rings.end() ? std::move(ring->second)
                           : area && top_edge.contains(image)
                               ? placeholder_top_edge_area_sprite(image)
                               : placeholder_world_sprite(image, area)});
        }
        return all;
    }();
    for (const Box& box : boxes) {
        if (builder.aliases().count(box.id)) continue;
        // A figure that another part of the archive drew for a screen of its own with another
        // anchor (a mini-game's picture of the same id, drawn from its top-left corner) takes
        // the figure's box: a world object must stand on its point to be clicked there.
        const auto held = builder.entries().find(box.id);
        if (held != builder.entries().end() && (box.area || stands_on_point(held->second.bytes())))
            continue;
        builder.put(box.id, box.sprite);
    }
}

void image_put_placeholder_player(ArcBuilder& builder) {
    // The walking groups take frames 0..79 of a set, their running copies the PLAYER_RUN_OFFSET
    // frames above them and the standing frames 160..169.
    static_assert(PLAYER_RUN_OFFSET == 80 && PLAYER_STAND_OFFSET == 160);
    static const std::vector<std::pair<u32, std::vector<u8>>> frames = [] {
        std::vector<std::pair<u32, std::vector<u8>>> all;
        const std::vector<u8> shadow =
            sprite_writer_solid(PLACEHOLDER_FIGURE_W, 6, PLACEHOLDER_FIGURE_W / 2, 3, 0x0000);
        for (const s32 base : {PLAYER_BASE, PLAYER_BASE_ALT})
            for (s32 frame = 0; frame < PLAYER_STAND_OFFSET + 10; frame += 2) {
                std::vector<u8> figure = placeholder_world_sprite(base + frame, false);
                placeholder_box_paint(figure, PLACEHOLDER_PROTAGONIST);
                all.emplace_back(u32(ARC_IMAGE_BASE + base + frame), std::move(figure));
                all.emplace_back(u32(ARC_IMAGE_BASE + base + frame + 1), shadow);
            }
        return all;
    }();
    for (const auto& [id, sprite] : frames) {
        if (builder.entries().count(id) || builder.aliases().count(id)) continue;
        builder.put(id, sprite);
    }
}
