/*
 * Copies rectangles between 8-bit pictures in memory. Each public function that takes pictures
 * first turns them into Rows, a top-down view that hides the storage order, then clips the
 * rectangle, then runs a row loop over what is left. The loops trust the clipping and check no
 * bounds themselves. A picture that cannot be used becomes a Rows with a null top, and a copy that
 * has nothing to do returns 0, otherwise 1.
 */
#include "display/blitters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Sixteen bytes handled as one value (the compiler's vector type): compares give a byte mask.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Goes through memcpy because the pixel addresses need not be multiples of 16.
Bytes16 Load16(const uint8_t* p) {
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}
void Store16(uint8_t* p, Bytes16 v) { std::memcpy(p, &v, 16); }
// The bytes of `a` where `test` equals `value`, else the bytes of `b`.
Bytes16 PickWhereEqual(Bytes16 test, Bytes16 value, Bytes16 a, Bytes16 b) {
    // Each byte of the comparison is FF where equal and 00 elsewhere, so it can select bits
    // directly.
    const Bytes16 equal = reinterpret_cast<Bytes16>(test == value);
    return (a & equal) | (b & ~equal);
}

// An 8-bit picture as rows from the top.
struct Rows {
    // Null marks a picture that cannot be used; callers test it before calling At.
    uint8_t* top = nullptr;
    // Bytes from one row to the row below it on screen; negative when the rows are stored
    // bottom-up.
    ptrdiff_t pitch = 0;
    int w = 0;
    int h = 0;
    uint8_t* At(int x, int y) const { return top + static_cast<ptrdiff_t>(y) * pitch + x; }
};

Rows RowsOf(const BITMAPINFOHEADER* hdr, const uint8_t* pixels) {
    Rows r;
    if (hdr == nullptr || pixels == nullptr || hdr->biBitCount != 8 || hdr->biWidth <= 0 || hdr->biHeight == 0) {
        return r;
    }
    r.w = hdr->biWidth;
    r.h = std::abs(hdr->biHeight);
    // DIB rows are padded to a multiple of four bytes: width 13 takes 16.
    const ptrdiff_t stride = (r.w + 3) & ~3;
    // One type serves sources and destinations, so const is dropped here; the copy loops only read
    // through a source's Rows.
    auto* base = const_cast<uint8_t*>(pixels);
    // A negative height means the top row is stored first. With a positive one the bottom row
    // comes first, so three rows of 16 bytes start at base + 32 and step by -16.
    if (hdr->biHeight < 0) {
        r.top = base;
        r.pitch = stride;
    } else {
        r.top = base + static_cast<ptrdiff_t>(r.h - 1) * stride;
        r.pitch = -stride;
    }
    return r;
}

Rows RowsOf(DibImage* img) {
    Rows r;
    if (img == nullptr || img->GetBits() == nullptr) return r;
    return RowsOf(&img->GetInfo()->bmiHeader, img->GetBits());
}

Rows RowsOf(const PackedDib* dib) {
    if (dib == nullptr) return Rows{};
    return RowsOf(dib->Header(), dib->Bits());
}

// Cuts the rectangle so that it lies inside both pictures, moving the source start with the
// destination start. False when nothing is left.
bool ClipBoth(const Rows& dst, int& x, int& y, int& w, int& h, const Rows& src, int& sx, int& sy) {
    // Cutting the left or top moves the source by the same amount: x = -5, w = 20, sx = 0 becomes
    // x = 0, w = 15, sx = 5.
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (y < 0) { h += y; sy -= y; y = 0; }
    // The reverse case: a source start still negative cuts the size and pushes the destination
    // right or down.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    // A start beyond an edge makes the size zero or negative, which the return value reports as
    // nothing left.
    w = std::min({w, dst.w - x, src.w - sx});
    h = std::min({h, dst.h - y, src.h - sy});
    return w > 0 && h > 0;
}

int ReportNull(const char* which) {
    std::fprintf(stderr, "%s NULL in RnDIBitBlt\n", which);
    return 0;
}

// The RnDIBitBlt clipping: positions outside refuse the copy; a negative destination position
// cuts the rectangle; the copy is then cut at both pictures' right and bottom edges.
bool ClipDibRect(const Rows& d, int& x, int& y, int& w, int& h, const Rows& s, int& sx, int& sy) {
    // Stricter than ClipBoth alone, which would cut a negative source start instead of refusing
    // it.
    if (x >= d.w || y >= d.h) return false;
    if (sx < 0 || sx >= s.w || sy < 0 || sy >= s.h) return false;
    return ClipBoth(d, x, y, w, h, s, sx, sy);
}

// Where the mask byte equals `mask_value` the destination takes the source byte; elsewhere it
// takes `fill`, or keeps its own byte when `fill` is -1. Cut to all three pictures.
int MaskedCopy(const Rows& d, int x, int y, int width, int height, const Rows& s, int src_x, int src_y, const Rows& m,
               int mask_x, int mask_y, int mask_value, int fill) {
    if (d.top == nullptr || s.top == nullptr || m.top == nullptr) return 0;
    // Clip against the source first, then against the mask with the same cut.
    const int x0 = x, y0 = y;
    if (!ClipBoth(d, x, y, width, height, s, src_x, src_y)) return 0;
    // The mask follows the cut made by the first clip, so that mask, source and destination pixels
    // stay lined up.
    mask_x += x - x0;
    mask_y += y - y0;
    // The second clip works on copies of x and y, so its own shift can be measured and passed on
    // to the source. If mask_x is -2, mx grows by 2 and so does src_x. This clip only shrinks the
    // rectangle, so it still lies inside the source.
    int mx = x, my = y;
    if (!ClipBoth(d, mx, my, width, height, m, mask_x, mask_y)) return 0;
    src_x += mx - x;
    src_y += my - y;
    // Adding a single value to a zero vector puts it into all sixteen bytes.
    const Bytes16 wanted = Bytes16{} + static_cast<uint8_t>(mask_value);
    const Bytes16 fills = Bytes16{} + static_cast<uint8_t>(fill);
    for (int r = 0; r < height; ++r) {
        uint8_t* dp = d.At(mx, my + r);
        const uint8_t* sp = s.At(src_x, src_y + r);
        const uint8_t* mp = m.At(mask_x, mask_y + r);
        int i = 0;
        // Width 40 takes two steps of sixteen here and leaves eight pixels to the loop below.
        // Without a fill, unselected bytes are kept by writing back what was just loaded.
        for (; i + 16 <= width; i += 16)
            Store16(dp + i, PickWhereEqual(Load16(mp + i), wanted, Load16(sp + i), fill < 0 ? Load16(dp + i) : fills));
        for (; i < width; ++i) {
            if (mp[i] == mask_value) dp[i] = sp[i];
            else if (fill >= 0) dp[i] = static_cast<uint8_t>(fill);
        }
    }
    return 1;
}

} // namespace


// Does no clipping: the caller must pass a rectangle that lies inside both pictures. Either pitch
// may be negative, for pictures stored bottom-up.
void BlitKeyedRows(uint8_t* dst, const uint8_t* src, int width, int rows, ptrdiff_t dst_pitch,
                   ptrdiff_t src_pitch, uint8_t key) {
    if (dst == nullptr || src == nullptr || width <= 0) return;
    // Sixteen bytes at a time: a byte mask of the source bytes equal to the key picks the
    // destination's bytes there and the source's everywhere else.
    const Bytes16 keys = Bytes16{} + key;
    for (int r = 0; r < rows; ++r) {
        int i = 0;
        for (; i + 16 <= width; i += 16) {
            const Bytes16 s = Load16(src + i);
            Store16(dst + i, PickWhereEqual(s, keys, Load16(dst + i), s));
        }
        // The last width % 16 pixels go singly, so nothing beyond the rectangle is read or
        // written.
        for (; i < width; ++i) {
            if (src[i] != key) dst[i] = src[i];
        }
        dst += dst_pitch;
        src += src_pitch;
    }
}

void BlitOpaqueRows(uint8_t* dst, const uint8_t* src, int width, int rows, ptrdiff_t dst_pitch,
                    ptrdiff_t src_pitch) {
    if (dst == nullptr || src == nullptr || width <= 0) return;
    for (int r = 0; r < rows; ++r) {
        // Source and destination may overlap within a row. Rows are copied in order, though, so
        // moving a block down inside one picture would read rows already overwritten.
        std::memmove(dst, src, static_cast<size_t>(width));
        dst += dst_pitch;
        src += src_pitch;
    }
}

int RnDIBitBlt(DibImage* dst, int x, int y, int width, int height, DibImage* src, int src_x, int src_y, int key) {
    // Null pictures are reported on stderr; other failures just return 0.
    if (src == nullptr) return ReportNull("pSrcBuffer");
    if (dst == nullptr) return ReportNull("pDstBuffer");
    const Rows d = RowsOf(dst), s = RowsOf(src);
    if (d.top == nullptr || s.top == nullptr) return 0;
    if (!ClipDibRect(d, x, y, width, height, s, src_x, src_y)) return 0;
    BlitKeyedRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch, static_cast<uint8_t>(key));
    return 1;
}

// The same clipping as RnDIBitBlt but without a transparent key; null pictures are caught by
// RowsOf and return 0 with no message.
int CopyDIBRect(DibImage* dst, int x, int y, int width, int height, DibImage* src, int src_x, int src_y) {
    const Rows d = RowsOf(dst), s = RowsOf(src);
    if (d.top == nullptr || s.top == nullptr) return 0;
    if (!ClipDibRect(d, x, y, width, height, s, src_x, src_y)) return 0;
    BlitOpaqueRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch);
    return 1;
}

int ClipBlitDib(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                const uint8_t* src_pixels, const BITMAPINFOHEADER* src_header, int src_x, int src_y, int key,
                int mode) {
    const Rows d = RowsOf(dst_header, dst_pixels), s = RowsOf(src_header, src_pixels);
    if (d.top == nullptr || s.top == nullptr || !ClipBoth(d, x, y, width, height, s, src_x, src_y)) return 0;
    // Mode 1 leaves out source pixels equal to the key; other modes copy everything and ignore the
    // key.
    if (mode == 1) {
        BlitKeyedRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch, static_cast<uint8_t>(key));
    } else {
        BlitOpaqueRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch);
    }
    return 1;
}

int ClipInvertDib(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                  const uint8_t* src_pixels, const BITMAPINFOHEADER* src_header, int src_x, int src_y, int key) {
    const Rows d = RowsOf(dst_header, dst_pixels), s = RowsOf(src_header, src_pixels);
    if (d.top == nullptr || s.top == nullptr || !ClipBoth(d, x, y, width, height, s, src_x, src_y)) return 0;
    for (int r = 0; r < height; ++r) {
        uint8_t* dp = d.At(x, y + r);
        const uint8_t* sp = s.At(src_x, src_y + r);
        for (int i = 0; i < width; ++i) {
            // The source acts only as a stencil: where it differs from the key, the destination
            // index is mirrored, 10 to 245. Drawing the same thing twice restores the picture.
            if (sp[i] != key) dp[i] = static_cast<uint8_t>(255 - dp[i]);
        }
    }
    return 1;
}

int CopyPackedRect(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x, int src_y) {
    const Rows d = RowsOf(dst), s = RowsOf(src);
    if (d.top == nullptr || s.top == nullptr || !ClipBoth(d, x, y, width, height, s, src_x, src_y)) return 0;
    BlitOpaqueRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch);
    return 1;
}

int CopyPackedMasked(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x,
                     int src_y, const PackedDib* mask, int mask_x, int mask_y, int mask_value, int fill) {
    // A fill of 0 to 255 overwrites the pixels the mask does not select; -1 keeps them.
    return MaskedCopy(RowsOf(dst), x, y, width, height, RowsOf(src), src_x, src_y, RowsOf(mask), mask_x, mask_y,
                      mask_value, fill);
}

int ClipBlitDibMasked(const BITMAPINFOHEADER* dst_header, uint8_t* dst_pixels, int x, int y, int width, int height,
                      const PackedDib* src, int src_x, int src_y, const PackedDib* mask, int mask_x, int mask_y,
                      int mask_value) {
    // The -1 means no fill, so the destination keeps its pixels outside the mask.
    return MaskedCopy(RowsOf(dst_header, dst_pixels), x, y, width, height, RowsOf(src), src_x, src_y, RowsOf(mask),
                      mask_x, mask_y, mask_value, -1);
}

int CopyPackedKeyedRecolour(PackedDib* dst, int x, int y, int width, int height, const PackedDib* src, int src_x,
                            int src_y, int from, int to, int key) {
    const Rows d = RowsOf(dst), s = RowsOf(src);
    if (d.top == nullptr || s.top == nullptr || !ClipBoth(d, x, y, width, height, s, src_x, src_y)) return 0;
    if (from < 0 || from > 255) { // nothing to recolour: the plain keyed copy
        BlitKeyedRows(d.At(x, y), s.At(src_x, src_y), width, height, d.pitch, s.pitch, static_cast<uint8_t>(key));
        return 1;
    }
    for (int r = 0; r < height; ++r) {
        uint8_t* dp = d.At(x, y + r);
        const uint8_t* sp = s.At(src_x, src_y + r);
        for (int i = 0; i < width; ++i) {
            // The key is tested on the source byte before recolouring: a pixel equal to both key
            // and from stays transparent, while a to equal to the key is still written.
            if (sp[i] == key) continue;
            dp[i] = sp[i] == from ? static_cast<uint8_t>(to) : sp[i];
        }
    }
    return 1;
}
