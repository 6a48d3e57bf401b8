#include "engine/jpg.h"

#include "engine/blit.h"
#include "engine/shell.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

u16* jpg_target = nullptr;
s32 jpg_target_width = 640;

const u8* jpg_source_pos = nullptr;
const u8* jpg_source_end = nullptr;

u16 jpg_error_rows[JPG_ERROR_SPARE + 2 * JPG_ERROR_ROW_TERMS];
s32 jpg_rows_decoded = 0;

namespace {

constexpr s32 JPG_SCREEN_W = 640;
constexpr s32 JPG_SCREEN_H = 480;
// The decoder's memory for one stream (whole-image buffers of multi-scan streams included) is
// capped, so a hostile header cannot make it take gigabytes; a 1024-pixel-wide multi-scan
// picture needs about 6 KB a row.
constexpr long JPG_MAX_DECODER_MEMORY = 64L << 20;

// The library's error manager followed by the jump buffer of the decoding function.
struct JpgErrorMgr {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The library's source manager extended by the start-of-file flag.
struct JpgSourceMgr {
    jpeg_source_mgr pub;
    boolean start_of_file;
};

// What the source hands the library once the stream is used up.
const JOCTET jpg_end_marker[2] = {0xFF, JPEG_EOI};

// One decode: the decompressor, its error manager and where the rows go. It lives in memory the
// jump back cannot clobber (the caller's frame, reached through a pointer).
struct JpgJob {
    jpeg_decompress_struct cinfo;
    JpgErrorMgr err;
    u16* zone_dst; // non-null: decode into this zone tile; null: draw onto `jpg_target`
    s32 x, y, mirror;
    s32 result;
    s32 width;
    // Rows are read a group at a time: rows pending_first .. pending_first + pending - 1 are in
    // lines[0 ..] and not yet diffused and stored.
    JSAMPROW lines[JPG_ROW_GROUP];
    s32 pending_first, pending;
    u16* current; // the error terms the next row reads
    u16* next;    // the error terms it collects
};

// The packed rows of a group, before they are stored.
u16 jpg_row_out[JPG_ROW_GROUP][JPG_MAX_WIDTH];

JpgSourceMgr* jpg_source(j_decompress_ptr cinfo) {
    return reinterpret_cast<JpgSourceMgr*>(cinfo->src);
}

// Stores packed image row `row` (width pixels at px): into the zone tile without the border
// columns and rows, or onto the screen, clipped, black transparent.
void jpg_store_row(const JpgJob& job, s32 row, const u16* px, s32 width) {
    if (job.zone_dst) {
        // The stream is 258 x 258 (checked before decoding).
        if (row == 0 || row == JPG_ZONE_STREAM_SIDE - 1) return;
        std::memcpy(job.zone_dst + (row - 1) * JPG_ZONE_SIDE, px + 1, JPG_ZONE_SIDE * sizeof(u16));
        return;
    }
    const s64 sy = static_cast<s64>(job.y) + row;
    if (sy < 0 || sy >= JPG_SCREEN_H) return;
    const s64 columns = std::min(JPG_SCREEN_W, jpg_target_width);
    u16* line = jpg_target + sy * jpg_target_width;
    const s64 step = job.mirror ? -1 : 1;
    const s64 x0 = job.mirror ? static_cast<s64>(job.x) + width - 1 : job.x;
    for (s32 i = 0; i < width; ++i) {
        const s64 sx = x0 + step * i;
        if (px[i] != 0 && sx >= 0 && sx < columns) line[sx] = px[i];
    }
}

// Diffuses and stores the pending rows one at a time.
void jpg_finish_pending_rows(JpgJob* job) {
    for (s32 k = 0; k < job->pending; ++k) {
        jpg_diffuse_row(job->lines[k], job->width, job->current, job->next, jpg_row_out[0]);
        std::swap(job->current, job->next);
        jpg_store_row(*job, job->pending_first + k, jpg_row_out[0], job->width);
    }
    job->pending = 0;
}

// Everything between creating the decompressor and finishing it; an error anywhere in here
// leaves through `jpg_error_exit` back to `jpg_run`. Sets job->result to 1 when the whole stream
// was decoded; returns early with 0 when the stream is refused.
__attribute__((noinline)) void jpg_run_body(JpgJob* job) {
    j_decompress_ptr cinfo = &job->cinfo;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = JPG_MAX_DECODER_MEMORY;
    jpg_src_init(cinfo);
    jpeg_read_header(cinfo, TRUE);

    // Refuse before any output: three colour components at most `JPG_MAX_WIDTH` wide and
    // `JPG_MAX_HEIGHT` high, and a zone picture exactly 258 x 258.
    if (cinfo->num_components != 3 || cinfo->image_width > static_cast<u32>(JPG_MAX_WIDTH) ||
        cinfo->image_height > static_cast<u32>(JPG_MAX_HEIGHT))
        return;
    if (job->zone_dst && (cinfo->image_width != static_cast<u32>(JPG_ZONE_STREAM_SIDE) ||
                          cinfo->image_height != static_cast<u32>(JPG_ZONE_STREAM_SIDE)))
        return;
    // On the screen, a picture wholly off it is not decoded at all, and the rows from the one
    // that reaches the bottom edge on are never drawn: the decode stops there (a row takes
    // errors only from the rows above it).
    s64 rows = cinfo->image_height;
    if (!job->zone_dst) {
        const s64 left = job->x, top = job->y, columns = cinfo->image_width;
        if (top >= JPG_SCREEN_H || top + rows <= 0 || left >= JPG_SCREEN_W || left + columns <= 0) {
            job->result = 1;
            return;
        }
        rows = std::min<s64>(rows, JPG_SCREEN_H - top);
    }
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3 || cinfo->output_width != cinfo->image_width ||
        cinfo->output_height != cinfo->image_height)
        return;

    const s32 width = static_cast<s32>(cinfo->output_width);
    job->width = width;
    // libjpeg-turbo's SIMD colour conversion writes a row that starts on a vector boundary with
    // stores that bypass the cache; the rows are read right after, so they start 8 bytes past one.
    JSAMPARRAY lines = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                   JPOOL_IMAGE, width * 3 + 16, JPG_ROW_GROUP);
    for (s32 k = 0; k < JPG_ROW_GROUP; ++k)
        job->lines[k] = lines[k] + ((8 - (reinterpret_cast<uintptr_t>(lines[k]) & 15)) & 15);

    // Both rows of terms start cleared. The first image row reads the second; each row
    // overwrites the other with its own errors (as if cleared first), which the next row reads.
    std::memset(jpg_error_rows, 0, sizeof jpg_error_rows);
    job->next = jpg_error_rows + JPG_ERROR_SPARE;
    job->current = job->next + JPG_ERROR_ROW_TERMS;

    while (cinfo->output_scanline < rows) {
        const s32 first = static_cast<s32>(cinfo->output_scanline);
        const s32 count = rows - first >= JPG_ROW_GROUP ? JPG_ROW_GROUP : 1;
        job->pending_first = first;
        for (s32 k = 0; k < count; ++k) {
            // Cannot fail: the source never suspends.
            if (jpeg_read_scanlines(cinfo, &job->lines[k], 1) != 1) return;
            job->pending = k + 1;
            jpg_rows_decoded = first + k + 1;
        }
        if (count < JPG_ROW_GROUP) {
            jpg_finish_pending_rows(job);
            continue;
        }
        u16* const out[JPG_ROW_GROUP] = {jpg_row_out[0], jpg_row_out[1], jpg_row_out[2],
                                         jpg_row_out[3]};
        jpg_diffuse_rows(job->lines, width, job->current, job->next, out);
        for (s32 k = 0; k < JPG_ROW_GROUP; ++k) jpg_store_row(*job, first + k, out[k], width);
        job->pending = 0;
    }
    // A decode stopped at the screen's edge is complete for its caller; the decompressor is
    // released by `jpg_run` without finishing the stream.
    if (cinfo->output_scanline == cinfo->output_height) jpeg_finish_decompress(cinfo);
    job->result = 1;
}

// Sets the jump point, runs the decode and releases the decompressor however the decode ended.
s32 jpg_run(JpgJob* job, const u8* jpeg, s32 size) {
    job->result = 0;
    jpg_rows_decoded = 0;
    if (jpeg == nullptr || size <= 0) return 0;
    jpg_source_pos = jpeg;
    jpg_source_end = jpeg + size;
    // Cleared first, so an error inside the creation finds no memory manager to release.
    std::memset(&job->cinfo, 0, sizeof job->cinfo);
    job->cinfo.err = jpeg_std_error(&job->err.pub);
    job->err.pub.error_exit = jpg_error_exit;
    job->err.pub.output_message = jpg_output_message;
    job->pending = 0;
    if (setjmp(job->err.jump) == 0)
        jpg_run_body(job);
    else
        jpg_finish_pending_rows(job); // the rows read before the error are drawn, as each was
    jpeg_destroy_decompress(&job->cinfo);
    return job->result;
}

} // namespace

#if defined(__SSE2__)
// The step in passes. The only carry along a row is the right neighbour's share, so the chain
// pass walks the pixels in order and does little more than that chain needs: each channel's sum
// v (carried term, right neighbour's share, saturating add of the byte), stored, the share it
// hands on, and the packed pixel. The collecting pass builds the terms of next from the stored
// sums, eight terms at a time: with e the lost part of a sum, b = e >> 2 and q = e >> 4, term j
// collects b - q from term j + 3 (below left), b + q from term j (below) and q from term j - 3
// (below right). Every sum wraps at 16 bits exactly as term-by-term additions into a cleared
// next row do.
namespace {

// Zero terms before and after the sums of a row: the collecting pass reads from six terms
// before the row to eight terms past it.
constexpr s32 JPG_SUM_SPARE = 8;
constexpr s32 JPG_SUM_TERMS = JPG_SUM_SPARE + 3 * JPG_MAX_WIDTH + 16;
alignas(16) u16 jpg_row_sums[JPG_SUM_TERMS];
// Byte x 256 + carried term, saturated, per term of the row (the quick chain's input), and
// per term whether adding a right share may saturate the sum (non-zero) or cannot (0); the
// terms past the row are read as the fourth field of the last pixel and never used.
alignas(16) u16 jpg_row_high[3 * JPG_MAX_WIDTH + 8];
alignas(16) u16 jpg_row_may_saturate[3 * JPG_MAX_WIDTH + 8];

// Rows whose carried terms are all up to this bound take the quick chain: with a right share of
// at most 896 no carried term plus share wraps, and as every part is unsigned, adding the byte
// first and the share next, each with saturation, gives the saturated sum of all three. The
// decoder's own terms stay below 1,150; other callers may pass anything.
constexpr u16 JPG_QUICK_CARRY_MAX = 0xFFFF - 1024;

// The chain with the carried terms in 16-bit lanes: the three channels of a pixel side by side
// in lanes 0-2; lane 3 works on the next pixel's red term and its results are overwritten or
// dropped, never added into a term. Leaves the last pixel's right shares in right_out.
void jpg_chain_lanes(const u8* rgb, s32 width, const u16* current, u16* sums, u16 right_out[3]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lost_mask = _mm_set1_epi16(0x7FF);
    __m128i right = zero; // share for the right neighbour (7/16)
    auto step = [&](s32 i, u32 bytes) {
        const s32 k = 3 * i;
        const __m128i high = _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(static_cast<int>(bytes)));
        const __m128i carried = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(current + k));
        const __m128i v = _mm_adds_epu16(high, _mm_add_epi16(carried, right));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(sums + k), v);
        const __m128i e = _mm_and_si128(v, lost_mask);
        right = _mm_sub_epi16(_mm_srli_epi16(e, 1), _mm_srli_epi16(e, 4));
    };
    // bytes: r, g, b and, but for the last pixel, the next red.
    for (s32 i = 0; i + 1 < width; ++i) {
        u32 bytes;
        std::memcpy(&bytes, rgb + 3 * i, 4);
        step(i, bytes);
    }
    u32 bytes = 0;
    std::memcpy(&bytes, rgb + 3 * (width - 1), 3);
    step(width - 1, bytes);
    alignas(16) u16 lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), right);
    for (s32 c = 0; c < 3; ++c) right_out[c] = lanes[c];
}

// The largest right share: (2047 >> 1) - (2047 >> 4).
constexpr u16 JPG_RIGHT_SHARE_MAX = 896;

// Fills `jpg_row_high` and `jpg_row_may_saturate` for the row; returns false, leaving them
// unfinished, when a carried term is above `JPG_QUICK_CARRY_MAX`.
bool jpg_quick_high(const u8* rgb, s32 terms, const u16* current) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i carry_bound = _mm_set1_epi16(static_cast<short>(JPG_QUICK_CARRY_MAX));
    const __m128i high_bound = _mm_set1_epi16(static_cast<short>(0xFFFF - JPG_RIGHT_SHARE_MAX));
    __m128i carry_over = zero;
    s32 k = 0;
    for (; k + 8 <= terms; k += 8) {
        const __m128i carried = _mm_loadu_si128(reinterpret_cast<const __m128i*>(current + k));
        carry_over = _mm_or_si128(carry_over, _mm_subs_epu16(carried, carry_bound));
        const __m128i byte_high =
            _mm_unpacklo_epi8(zero, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rgb + k)));
        const __m128i high = _mm_adds_epu16(byte_high, carried);
        _mm_store_si128(reinterpret_cast<__m128i*>(jpg_row_high + k), high);
        _mm_store_si128(reinterpret_cast<__m128i*>(jpg_row_may_saturate + k),
                        _mm_subs_epu16(high, high_bound));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(carry_over, zero)) != 0xFFFF) return false;
    for (; k < terms; ++k) {
        if (current[k] > JPG_QUICK_CARRY_MAX) return false;
        const u32 high = std::min<u32>(rgb[k] * 256u + current[k], 0xFFFF);
        jpg_row_high[k] = static_cast<u16>(high);
        jpg_row_may_saturate[k] = high > 0xFFFFu - JPG_RIGHT_SHARE_MAX;
    }
    return true;
}

// The quick chain: the three channels side by side in the 16-bit fields of one 64-bit register
// (red lowest), one operation serving all three. Where no field's sum can pass 0xFFFF (the
// pixel's terms in `jpg_row_may_saturate` are 0), the fields are added at once and none carries
// into the next; elsewhere each field is added and saturated on its own. The shares come from
// the sums masked to the lost part's bits in their own field, and e >> 1 is never below
// e >> 4, so the subtraction borrows from no field. The fourth field works on the next pixel's
// red term: its share is masked to 0 and its sum is overwritten or cleared. Needs
// `jpg_row_high` and `jpg_row_may_saturate` for the row.
template <bool layout_565> void jpg_chain_fields(s32 width, u16* sums, u16* out, u16 right_out[3]) {
    constexpr u64 half_mask = 0x03FF03FF03FFull;
    constexpr u64 sixteenth_mask = 0x007F007F007Full;
    // The top five bits of each sum are gathered by one multiplication into bits 32-47: 5-6-5
    // moves red to bit 43, green to bit 38 (16 + 22) and blue to bit 32; 5-5-5 to 42, 37 and
    // 32. Every other copy of a field lies below bit 27 or above bit 47.
    constexpr u64 pack_factor =
        layout_565 ? (1ull << 43) + (1ull << 22) + 1 : (1ull << 42) + (1ull << 21) + 1;
    const u16* high = jpg_row_high;
    u64 right = 0; // shares for the right neighbour (7/16)
    for (s32 i = 0; i < width; ++i) {
        const s32 k = 3 * i;
        u64 v, may_saturate;
        std::memcpy(&v, high + k, sizeof v);
        std::memcpy(&may_saturate, jpg_row_may_saturate + k, sizeof may_saturate);
        if (may_saturate == 0) {
            v += right;
        } else {
            u64 fields = 0;
            for (s32 c = 0; c < 3; ++c) {
                const u64 sum = ((v >> 16 * c) & 0xFFFF) + ((right >> 16 * c) & 0xFFFF);
                fields |= std::min<u64>(sum, 0xFFFF) << 16 * c;
            }
            v = fields;
        }
        std::memcpy(sums + k, &v, sizeof v);
        // e >> 1 and e >> 4 straight from the sums: bits 1-10 and 4-10 of each field.
        right = ((v >> 1) & half_mask) - ((v >> 4) & sixteenth_mask);
        const u64 five = (v >> 11) & 0x001F001F001Full;
        out[i] = static_cast<u16>((five * pack_factor) >> 32);
    }
    right_out[0] = static_cast<u16>(right);
    right_out[1] = static_cast<u16>(right >> 16);
    right_out[2] = static_cast<u16>(right >> 32);
}

// Terms -3 .. terms + 2 of next from the sums (zero beyond the row), eight at a time; the last
// group ends at terms + 2 and may go over terms already written (with the same values).
void jpg_collect_next(const u16* sums, s32 terms, u16* next) {
    const __m128i lost_mask = _mm_set1_epi16(0x7FF);
    auto group = [&](s32 j) {
        const __m128i e_left = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + j - 3)), lost_mask);
        const __m128i e_here =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + j)), lost_mask);
        const __m128i e_right = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + j + 3)), lost_mask);
        const __m128i q_left = _mm_srli_epi16(e_left, 4);
        const __m128i q_here = _mm_srli_epi16(e_here, 4);
        const __m128i q_right = _mm_srli_epi16(e_right, 4);
        const __m128i from_right = _mm_sub_epi16(_mm_srli_epi16(e_right, 2), q_right);
        const __m128i from_here = _mm_add_epi16(_mm_srli_epi16(e_here, 2), q_here);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(next + j),
                         _mm_add_epi16(_mm_add_epi16(from_right, from_here), q_left));
    };
    const s32 last_group = terms + 3 - 8; // terms + 6 >= 9 terms in all
    for (s32 j = -3; j < last_group; j += 8) group(j);
    group(last_group);
}

// The packed pixels from the sums: the top five bits of each channel's sum.
void jpg_pack(const u16* sums, s32 width, u16* out) {
    const u32 red_shift = display_565 ? 11 : 10;
    const u32 green_shift = display_565 ? 6 : 5;
    for (s32 i = 0; i < width; ++i) {
        const u16* v = sums + 3 * i;
        out[i] =
            static_cast<u16>((v[0] >> 11) << red_shift | (v[1] >> 11) << green_shift | v[2] >> 11);
    }
}

} // namespace

void jpg_diffuse_row(const u8* rgb, s32 width, u16* current, u16* next, u16* out) {
    if (width <= 0 || width > JPG_MAX_WIDTH) return;
    u16* sums = jpg_row_sums + JPG_SUM_SPARE;
    const s32 terms = 3 * width;
    u16 right[3];
    if (!jpg_quick_high(rgb, terms, current)) {
        jpg_chain_lanes(rgb, width, current, sums, right);
        jpg_pack(sums, width, out);
    } else if (display_565) {
        jpg_chain_fields<true>(width, sums, out, right);
    } else {
        jpg_chain_fields<false>(width, sums, out, right);
    }
    // The last pixel's right shares go into the terms past the row.
    for (s32 c = 0; c < 3; ++c)
        current[terms + c] = static_cast<u16>(current[terms + c] + right[c]);
    std::memset(sums + terms, 0, 8 * sizeof(u16));
    jpg_collect_next(sums, terms, next);
}

// Four rows at once with AVX2, where the processor has it. The only carry along a row is the
// right neighbour's share, so one row alone waits on that chain at every pixel; four rows side
// by side in one register keep the processor busy. The register holds a pixel of each row, the
// three channels of row k in 16-bit lanes 4k .. 4k + 2 (lane 4k + 3 works on the next pixel's red
// term; what it makes is never kept), and row k runs `JPG_WIDE_LAG` pixels behind row k - 1: at
// step i it works on pixel i - k * lag, whose carried terms row k - 1 finished lag - 1 steps
// before. Row 0 takes its carried terms from current; each row hands the terms it collects to
// the next in the register, and those of rows 2 and 3 are stored as well, which leaves current
// and next as the rows one at a time do (rows 2 and 3 overwrite what rows 0 and 1 collect). A
// row before its first pixel or past its last has its sum cleared, so it hands on what it
// collected and nothing more.
// With carried terms in current of at most `JPG_QUICK_CARRY_MAX`, no carried term plus right
// share wraps, and saturating the byte plus carried term first and the share next gives the
// saturated sum of all three, as in the quick chain.
namespace {

// Pixels each row runs behind the one before; the state keeps the finished terms of lag - 1
// steps (`handed_1` .. `handed_3`).
constexpr s32 JPG_WIDE_LAG = 4;

struct JpgWideState {
    __m256i right;                        // shares for the right neighbours (7/16)
    __m256i below, below_2;               // terms below and below right collected so far
    __m256i handed_1, handed_2, handed_3; // finished terms of the last three steps
};

struct JpgWideRows {
    const u8* const* rgb;
    s32 width;
    u16* current;
    u16* next;
    u16* const* out;
};

// One step: the sums of the four pixels from their bytes (byte x 256 in each lane) and row 0's
// carried terms. On an edge, rows whose pixel lies outside the picture (0 in `on`) are cleared.
template <bool edge>
__attribute__((target("avx2"), always_inline)) inline __m256i
jpg_wide_step(JpgWideState& s, __m256i high, __m128i carried_0, __m256i on) {
    const __m256i lost_mask = _mm256_set1_epi16(0x7FF);
    const __m256i moved = _mm256_permute4x64_epi64(s.handed_3, _MM_SHUFFLE(2, 1, 0, 0));
    const __m256i carried = _mm256_blend_epi32(moved, _mm256_castsi128_si256(carried_0), 0x03);
    __m256i v = _mm256_adds_epu16(_mm256_adds_epu16(high, carried), s.right);
    if (edge) v = _mm256_and_si256(v, on);
    const __m256i e = _mm256_and_si256(v, lost_mask);
    const __m256i q = _mm256_srli_epi16(e, 4);
    const __m256i b = _mm256_srli_epi16(e, 2);
    s.right = _mm256_sub_epi16(_mm256_srli_epi16(e, 1), q);
    s.handed_3 = s.handed_2;
    s.handed_2 = s.handed_1;
    s.handed_1 = _mm256_add_epi16(s.below, _mm256_sub_epi16(b, q));
    s.below = _mm256_add_epi16(s.below_2, _mm256_add_epi16(b, q));
    s.below_2 = q;
    return v;
}

// The factors of the packed pixel per row: red, green, blue, 0.
__attribute__((target("avx2"), always_inline)) inline __m256i jpg_wide_factors() {
    return _mm256_set1_epi64x(display_565 ? 0x0000000100400800LL : 0x0000000100200400LL);
}

// The packed pixels of the four sums, in lanes 0, 4, 8 and 12.
__attribute__((target("avx2"), always_inline)) inline __m256i jpg_wide_pack(__m256i v,
                                                                            __m256i factors) {
    const __m256i m = _mm256_madd_epi16(_mm256_srli_epi16(v, 11), factors);
    return _mm256_add_epi32(m, _mm256_srli_epi64(m, 32));
}

// Three lanes of a vector into three terms.
__attribute__((target("avx2"))) void jpg_wide_terms(__m256i v, s32 row, u16* terms) {
    alignas(32) u16 lanes[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    for (s32 c = 0; c < 3; ++c) terms[c] = lanes[4 * row + c];
}

// Steps begin .. end - 1. Inside (edge false) every row's pixel lies in the picture and row 0's
// pixel is not its last (four bytes are read a pixel). On an edge, what is read and written is
// kept to the rows: a row outside the picture reads its nearest pixel and has its sum cleared.
template <bool edge>
__attribute__((target("avx2"), always_inline)) inline void
jpg_wide_steps(JpgWideState& s, const JpgWideRows& rows, s32 begin, s32 end, __m256i factors) {
    constexpr s32 lag = JPG_WIDE_LAG;
    const s32 width = rows.width;
    const __m256i row_lag = _mm256_setr_epi64x(0, lag, 2 * lag, 3 * lag);
    for (s32 i = begin; i < end; ++i) {
        s32 pixel[4];
        u32 bytes[4];
        for (s32 k = 0; k < 4; ++k) {
            pixel[k] = i - k * lag;
            const s32 j = edge ? std::clamp(pixel[k], 0, width - 1) : pixel[k];
            const u8* px = rows.rgb[k] + 3 * j;
            if (edge) {
                bytes[k] = static_cast<u32>(px[0] | px[1] << 8 | px[2] << 16);
            } else {
                std::memcpy(&bytes[k], px, 4);
            }
        }
        const __m128i packed_bytes =
            _mm_setr_epi32(static_cast<int>(bytes[0]), static_cast<int>(bytes[1]),
                           static_cast<int>(bytes[2]), static_cast<int>(bytes[3]));
        const __m256i high = _mm256_slli_epi16(_mm256_cvtepu8_epi16(packed_bytes), 8);
        const s32 carried_at = edge ? std::min(i, width - 1) : i;
        const __m128i carried_0 =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.current + 3 * carried_at));
        __m256i on = factors;
        if (edge) {
            const __m256i j = _mm256_sub_epi64(_mm256_set1_epi64x(i), row_lag);
            on = _mm256_andnot_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), j),
                                     _mm256_cmpgt_epi64(_mm256_set1_epi64x(width), j));
        }
        const __m256i v = jpg_wide_step<edge>(s, high, carried_0, on);
        // Row 2's finished terms (for row 3) go into next, row 3's (for the row after) into
        // current: four terms each, the fourth overwritten at the next step. Row 2's last two
        // terms are known once its last pixel is done.
        const __m128i handed_23 = _mm256_extracti128_si256(s.handed_1, 1);
        const s32 done_2 = pixel[2] - 1, done_3 = pixel[3] - 1;
        if (!edge || (done_2 >= -1 && done_2 < width - 1))
            _mm_storel_epi64(reinterpret_cast<__m128i*>(rows.next + 3 * done_2), handed_23);
        if (!edge || (done_3 >= -1 && done_3 < width - 1))
            _mm_storeh_pd(reinterpret_cast<double*>(rows.current + 3 * done_3),
                          _mm_castsi128_pd(handed_23));
        if (edge && pixel[2] == width - 1) {
            jpg_wide_terms(s.below, 2, rows.next + 3 * (width - 1));
            jpg_wide_terms(s.below_2, 2, rows.next + 3 * width);
        }
        const __m256i packed = jpg_wide_pack(v, factors);
        const __m128i packed_01 = _mm256_castsi256_si128(packed);
        const __m128i packed_23 = _mm256_extracti128_si256(packed, 1);
        const u16 out[4] = {static_cast<u16>(_mm_extract_epi16(packed_01, 0)),
                            static_cast<u16>(_mm_extract_epi16(packed_01, 4)),
                            static_cast<u16>(_mm_extract_epi16(packed_23, 0)),
                            static_cast<u16>(_mm_extract_epi16(packed_23, 4))};
        for (s32 k = 0; k < 4; ++k)
            if (!edge || (pixel[k] >= 0 && pixel[k] < width)) rows.out[k][pixel[k]] = out[k];
    }
}

__attribute__((target("avx2"))) void jpg_wide_diffuse(const JpgWideRows& rows) {
    const s32 width = rows.width;
    const __m256i factors = jpg_wide_factors();
    JpgWideState s;
    s.right = s.below = s.below_2 = _mm256_setzero_si256();
    s.handed_1 = s.handed_2 = s.handed_3 = _mm256_setzero_si256();
    // Every row is inside the picture from step 3 x lag on, up to row 0's last pixel.
    const s32 inner_begin = std::min(3 * JPG_WIDE_LAG, width - 1);
    const s32 inner_end = std::max(inner_begin, width - 1);
    jpg_wide_steps<true>(s, rows, 0, inner_begin, factors);
    jpg_wide_steps<false>(s, rows, inner_begin, inner_end, factors);
    jpg_wide_steps<true>(s, rows, inner_end, width + 3 * JPG_WIDE_LAG, factors);
    // Row 3's last two terms, and its last pixel's right shares past its row (next is its
    // current).
    const s32 terms = 3 * width;
    jpg_wide_terms(s.below, 3, rows.current + terms - 3);
    jpg_wide_terms(s.below_2, 3, rows.current + terms);
    u16 right[3];
    jpg_wide_terms(s.right, 3, right);
    for (s32 c = 0; c < 3; ++c)
        rows.next[terms + c] = static_cast<u16>(rows.next[terms + c] + right[c]);
}

// Whether every carried term is at most `JPG_QUICK_CARRY_MAX`.
bool jpg_carried_small(const u16* current, s32 terms) {
    const __m128i bound = _mm_set1_epi16(static_cast<short>(JPG_QUICK_CARRY_MAX));
    __m128i over = _mm_setzero_si128();
    s32 k = 0;
    for (; k + 8 <= terms; k += 8) {
        const __m128i carried = _mm_loadu_si128(reinterpret_cast<const __m128i*>(current + k));
        over = _mm_or_si128(over, _mm_subs_epu16(carried, bound));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF) return false;
    for (; k < terms; ++k)
        if (current[k] > JPG_QUICK_CARRY_MAX) return false;
    return true;
}

// Takes the rows and returns true where the processor has AVX2 and the carried terms allow.
bool jpg_wide_rows(const u8* const rgb[JPG_ROW_GROUP], s32 width, u16* current, u16* next,
                   u16* const out[JPG_ROW_GROUP]) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2 || !jpg_carried_small(current, 3 * width)) return false;
    jpg_wide_diffuse(JpgWideRows{rgb, width, current, next, out});
    return true;
}

} // namespace
#else
// The carries stay in registers: the right neighbour's share is added to the next pixel's term
// as it is read, and each term of next is written once, when its last share (from the pixel
// below right of it) is known. Every sum wraps at 16 bits exactly as term-by-term additions do.
// With e the lost part: b = e >> 2, q = e >> 4.
void jpg_diffuse_row(const u8* rgb, s32 width, u16* current, u16* next, u16* out) {
    if (width <= 0) return;
    const u32 red_shift = display_565 ? 11 : 10;
    const u32 green_shift = display_565 ? 6 : 5;
    u32 right[3] = {0, 0, 0};   // share for the right neighbour (7/16)
    u32 below[3] = {0, 0, 0};   // next[k - 3] collected so far: the pixel below left
    u32 below_2[3] = {0, 0, 0}; // next[k] collected so far: the pixel straight below
    for (s32 i = 0; i < width; ++i) {
        u32 five[3];
        for (s32 c = 0; c < 3; ++c) {
            const s32 k = 3 * i + c;
            const u32 v = std::min<u32>(rgb[k] * 256u + ((current[k] + right[c]) & 0xFFFF), 0xFFFF);
            five[c] = v >> 11;
            const u32 e = v & 0x7FF;
            const u32 b = e >> 2, q = e >> 4;
            right[c] = (e >> 1) - q;
            next[k - 3] = static_cast<u16>(below[c] + b - q); // below left (3/16)
            below[c] = below_2[c] + b + q;                    // below (5/16)
            below_2[c] = q;                                   // below right (1/16)
        }
        out[i] = static_cast<u16>(five[0] << red_shift | five[1] << green_shift | five[2]);
    }
    const s32 last = 3 * (width - 1);
    for (s32 c = 0; c < 3; ++c) {
        next[last + c] = static_cast<u16>(below[c]);
        next[last + 3 + c] = static_cast<u16>(below_2[c]);
        current[last + 3 + c] = static_cast<u16>(current[last + 3 + c] + right[c]);
    }
}

#endif

void jpg_diffuse_rows(const u8* const rgb[JPG_ROW_GROUP], s32 width, u16* current, u16* next,
                      u16* const out[JPG_ROW_GROUP]) {
    if (width <= 0 || width > JPG_MAX_WIDTH) return;
#if defined(__SSE2__)
    if (jpg_wide_rows(rgb, width, current, next, out)) return;
#endif
    for (s32 k = 0; k < JPG_ROW_GROUP; ++k)
        jpg_diffuse_row(rgb[k], width, k % 2 ? next : current, k % 2 ? current : next, out[k]);
}

void jpg_src_init(j_decompress_ptr cinfo) {
    if (cinfo->src == nullptr) {
        auto common = reinterpret_cast<j_common_ptr>(cinfo);
        auto* src = static_cast<JpgSourceMgr*>(
            (*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(JpgSourceMgr)));
        cinfo->src = &src->pub;
    }
    JpgSourceMgr* src = jpg_source(cinfo);
    src->pub.init_source = jpg_src_start;
    src->pub.fill_input_buffer = jpg_src_fill;
    src->pub.skip_input_data = jpg_src_skip;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = jpg_src_term;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
}

void jpg_src_start(j_decompress_ptr cinfo) {
    jpg_source(cinfo)->start_of_file = TRUE;
}

// Hands the library the rest of the stream in place, in one piece: libjpeg-turbo decodes the
// entropy-coded data on its fast path only while a few kilobytes of it lie ready. Once the stream
// is used up, an end-of-image marker, as often as the library asks.
boolean jpg_src_fill(j_decompress_ptr cinfo) {
    JpgSourceMgr* src = jpg_source(cinfo);
    if (jpg_source_pos < jpg_source_end) {
        src->pub.next_input_byte = jpg_source_pos;
        src->pub.bytes_in_buffer = static_cast<size_t>(jpg_source_end - jpg_source_pos);
        jpg_source_pos = jpg_source_end;
    } else {
        src->pub.next_input_byte = jpg_end_marker;
        src->pub.bytes_in_buffer = sizeof jpg_end_marker;
    }
    src->start_of_file = FALSE;
    return TRUE;
}

void jpg_src_skip(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    JpgSourceMgr* src = jpg_source(cinfo);
    while (count > static_cast<long>(src->pub.bytes_in_buffer)) {
        count -= static_cast<long>(src->pub.bytes_in_buffer);
        const bool used_up = jpg_source_pos >= jpg_source_end;
        jpg_src_fill(cinfo);
        if (used_up) return; // skipped past the stream: only the end marker is left
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= static_cast<size_t>(count);
}

void jpg_src_term(j_decompress_ptr) {}

void jpg_output_message(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    debug_log("jpg: %s", text);
}

void jpg_error_exit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpgErrorMgr*>(cinfo->err)->jump, 1);
}

s32 jpg_decode_zone(const u8* jpeg, s32 size, u16* dst) {
    if (dst == nullptr) return 0;
    JpgJob job;
    job.zone_dst = dst;
    job.x = job.y = job.mirror = 0;
    return jpg_run(&job, jpeg, size);
}

s32 jpg_draw(s32 x, s32 y, const u8* jpeg, s32 size, s32 mirror) {
    if (jpg_target == nullptr || jpg_target_width <= 0) return 0;
    JpgJob job;
    job.zone_dst = nullptr;
    job.x = x;
    job.y = y;
    job.mirror = mirror;
    return jpg_run(&job, jpeg, size);
}
