// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/PixelFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

// A face of the file's bytes, which it reads from and which must outlive it.
class BitmapFace {
public:
    // A failure on the way leaves face_ null, which select() and the callers of face() test for. A
    // scalable face is dropped too, so what remains has strikes alone.
    explicit BitmapFace(const QByteArray& bytes)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return;
        // Owned before the face is opened, so that the early return below still releases the
        // library.
        library_.reset(library);
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.constData()), FT_Long(bytes.size()), 0,
                               &face) != 0)
            return;
        face_.reset(face);
        if (FT_IS_SCALABLE(face))
            face_.reset();
    }

    FT_Face face() const { return face_.get(); }

    // Selects the strike of the given text height; false if there is none.
    bool select(int height) const
    {
        if (!face_)
            return false;
        for (int i = 0; i < face_->num_fixed_sizes; ++i)
            if (face_->available_sizes[i].height == height)
                return FT_Select_Size(face_.get(), i) == 0;
        return false;
    }

private:
    // The order of the two members matters: they are destroyed in reverse, and the face has to be
    // closed before the library it belongs to.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face_;
};

// Big-endian table writing, into a buffer whose byte appends are inline: a
// face is some thirty thousand of them.
class Bytes {
public:
    void u8(unsigned value) { data_.push_back(char(value & 0xff)); }
    void u16(unsigned value)
    {
        u8(value >> 8);
        u8(value);
    }
    // Negative values go out in two's complement, -1 as 0xffff. The mask also cuts larger values
    // silently: at 64 units a pixel, a coordinate fits up to 511 pixels.
    void s16(int value) { u16(unsigned(value) & 0xffff); }
    void u32(std::uint32_t value)
    {
        u16(value >> 16);
        u16(value & 0xffff);
    }
    void zeros(int count) { data_.append(size_t(count), '\0'); }
    void append(const QByteArray& bytes) { data_.append(bytes.constData(), size_t(bytes.size())); }
    void pad4()
    {
        while (data_.size() % 4 != 0)
            u8(0);
    }
    qsizetype size() const { return qsizetype(data_.size()); }
    QByteArray data() const { return QByteArray(data_.data(), qsizetype(data_.size())); }

private:
    std::string data_;
};

struct Rect {
    int x0, y0, x1, y1; // pixels, y up from the baseline, x1 and y1 past the end
};

struct Glyph {
    std::vector<Rect> rects;
    int advance = 0;
};

// The lit pixels of a one-bit bitmap as rectangles: the runs of each row,
// a run merged with the one below it where both span the same columns.
std::vector<Rect> Rectangles(const FT_GlyphSlot slot)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    std::vector<Rect> done;
    std::vector<Rect> open; // runs of the row above, still growing downwards
    std::vector<Rect> runs;
    std::vector<Rect> next;
    done.reserve(16);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // A row starts pitch bytes after the one before it, which can be more than its width in
        // bits needs.
        const unsigned char* line = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        // Rows count downwards and y upwards: with bitmap_top 9, row 0 fills y 8 to 9 and row 8
        // fills y 0 to 1, just above the baseline.
        const int top = slot->bitmap_top - int(row);
        runs.clear();
        for (unsigned x = 0; x < bitmap.width;) {
            // The leftmost pixel is the highest bit of its byte: x = 10 is tested in byte 1 with
            // the mask 0x20.
            if (!(line[x >> 3] & (0x80 >> (x & 7)))) {
                ++x;
                continue;
            }
            const unsigned start = x;
            while (x < bitmap.width && (line[x >> 3] & (0x80 >> (x & 7))))
                ++x;
            runs.push_back({slot->bitmap_left + int(start), top - 1, slot->bitmap_left + int(x), top});
        }
        next.clear();
        for (Rect run : runs) {
            // A match needs both edges equal. The run then takes over the top of the rectangle
            // above, which leaves open, so a straight stem nine rows high ends as one rectangle,
            // not nine.
            auto above =
                std::find_if(open.begin(), open.end(), [&](const Rect& r) { return r.x0 == run.x0 && r.x1 == run.x1; });
            if (above != open.end()) {
                run.y1 = above->y1;
                open.erase(above);
            }
            next.push_back(run);
        }
        // What is still in open found no continuation in this row, so its lower edge is final.
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    // Rectangles that reach the bottom row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// Writes one four-point contour per rectangle. A glyph without ink, such as a space, gives no
// bytes at all, which PixelFace records as two equal loca offsets.
QByteArray GlyphOutline(const Glyph& glyph, int unit)
{
    Bytes out;
    if (glyph.rects.empty())
        return {};
    int xMin = glyph.rects[0].x0, yMin = glyph.rects[0].y0, xMax = glyph.rects[0].x1, yMax = glyph.rects[0].y1;
    for (const Rect& r : glyph.rects) {
        xMin = std::min(xMin, r.x0);
        yMin = std::min(yMin, r.y0);
        xMax = std::max(xMax, r.x1);
        yMax = std::max(yMax, r.y1);
    }
    out.s16(int(glyph.rects.size()));
    out.s16(xMin * unit);
    out.s16(yMin * unit);
    out.s16(xMax * unit);
    out.s16(yMax * unit);
    // The format wants the index of each contour's last point: 3, 7, 11 and so on.
    for (std::size_t i = 0; i < glyph.rects.size(); ++i)
        out.u16(unsigned(4 * i + 3));
    out.u16(0); // no instructions
    for (std::size_t i = 0; i < 4 * glyph.rects.size(); ++i)
        out.u8(0x01); // on the curve, coordinates as 16-bit deltas
    // Clockwise, as TrueType's filled contours go: up the left side, along
    // the top, down the right side.
    std::vector<std::pair<int, int>> points;
    for (const Rect& r : glyph.rects) {
        points.insert(points.end(), {{r.x0, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}});
    }
    // The deltas run on from one contour to the next and start from 0. A first rectangle from x 1
    // to 3 at 64 units a pixel gives 64, 0, 128, 0.
    int last = 0;
    for (const auto& p : points) {
        out.s16((p.first - last) * unit);
        last = p.first;
    }
    last = 0;
    for (const auto& p : points) {
        out.s16((p.second - last) * unit);
        last = p.second;
    }
    return out.data();
}

QByteArray NameTable(const QString& family)
{
    const QString style = QStringLiteral("Regular");
    // The numbers are the name ids for family, style, full name and PostScript name. The last may
    // hold no spaces, so "MS Sans Serif Scaled" becomes "MSSansSerifScaled-Regular".
    const std::vector<std::pair<int, QString>> names = {
        {1, family},
        {2, style},
        {4, family},
        {6, QString(family).remove(QLatin1Char(' ')) + QStringLiteral("-Regular")}};
    Bytes strings;
    Bytes records;
    for (const auto& [id, text] : names) {
        const qsizetype offset = strings.size();
        for (QChar c : text)
            strings.u16(c.unicode());
        records.u16(3); // Windows
        records.u16(1); // Unicode BMP
        records.u16(0x409);
        records.u16(unsigned(id));
        // Length and offset count bytes, not characters: "Regular" is 14 long. The offset is
        // relative to the start of the strings.
        records.u16(unsigned(strings.size() - offset));
        records.u16(unsigned(offset));
    }
    Bytes out;
    out.u16(0);
    out.u16(unsigned(names.size()));
    // The strings begin after the six header bytes and the records: four records of 12 bytes put
    // them at 54.
    out.u16(unsigned(6 + records.size()));
    out.append(records.data());
    out.append(strings.data());
    return out.data();
}

// The largest power of two not above count, and its exponent: the binary
// search hints of the table directory and of a character map.
std::pair<unsigned, unsigned> SearchHint(unsigned count)
{
    unsigned power = 1, exponent = 0;
    // A count of 10 gives 8 and 3; a count of 0 or 1 gives 1 and 0.
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    return {power, exponent};
}

// Writes a format 4 subtable, four parallel arrays with one entry per segment. The format needs
// the segments in ascending order of code, which iterating the std::map provides.
QByteArray CmapTable(const std::map<unsigned, unsigned>& glyphOf)
{
    // One segment a character, and the closing one.
    std::vector<std::pair<unsigned, unsigned>> segments;
    // 0xffff is kept for the closing segment, which the format requires.
    for (const auto& [code, glyph] : glyphOf)
        if (code < 0xffff)
            segments.emplace_back(code, glyph);
    const unsigned count = unsigned(segments.size()) + 1;
    const auto [search, selector] = SearchHint(count);
    Bytes sub;
    sub.u16(4);
    // The length in bytes: 14 of header, 2 of padding between the arrays, and four 16-bit values
    // per segment.
    sub.u16(16 + 8 * count);
    sub.u16(0);
    sub.u16(2 * count);
    sub.u16(2 * search);
    sub.u16(selector);
    sub.u16(2 * count - 2 * search);
    for (const auto& s : segments)
        sub.u16(s.first);
    sub.u16(0xffff);
    sub.u16(0);
    for (const auto& s : segments)
        sub.u16(s.first);
    sub.u16(0xffff);
    // The reader adds this delta to the code modulo 65536: code 0x41 for glyph 34 stores -31, that
    // is 0xffe1.
    for (const auto& s : segments)
        sub.u16((s.second - s.first) & 0xffff);
    // For the closing segment, 0xffff plus 1 wraps to 0, the missing-character glyph.
    sub.u16(1);
    // A range offset of 0 tells the reader to take the glyph from the delta alone.
    for (unsigned i = 0; i < count; ++i)
        sub.u16(0);
    Bytes out;
    out.u16(0);
    out.u16(1);
    out.u16(3);
    out.u16(1);
    // The subtable follows the 4-byte header and its one 8-byte record.
    out.u32(12);
    out.append(sub.data());
    return out.data();
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. A table of five bytes counts
// as if three zeros followed, which matches the padding Sfnt writes.
std::uint32_t Checksum(const QByteArray& table)
{
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | (i + b < table.size() ? std::uint8_t(table[i + b]) : 0);
        sum += word;
    }
    return sum;
}

// Joins the tables into one font file: the directory first, then the data. The directory has to be
// sorted by tag, and the std::map's byte order does that, capitals before small letters.
QByteArray Sfnt(const std::map<QByteArray, QByteArray>& tables)
{
    const unsigned count = unsigned(tables.size());
    const auto [search, selector] = SearchHint(count);
    Bytes out;
    out.u32(0x00010000);
    out.u16(count);
    // With ten tables the three hints are 128, 3 and 32.
    out.u16(search * 16);
    out.u16(selector);
    out.u16(count * 16 - search * 16);
    // The first table starts right behind the directory, at 172 for ten tables.
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        out.append(tag);
        out.u32(Checksum(table));
        out.u32(offset);
        out.u32(std::uint32_t(table.size()));
        // Rounds up to a multiple of four, 5 to 8, while the directory keeps the unpadded length.
        // This has to agree with pad4() below, or the later offsets would point beside their
        // tables.
        offset += (std::uint32_t(table.size()) + 3) & ~3u;
    }
    for (const auto& [tag, table] : tables) {
        out.append(table);
        out.pad4();
    }
    return out.data();
}

} // namespace

// The list is empty for bytes that FreeType cannot open and for a scalable face.
QList<int> StrikeHeights(const QByteArray& bytes)
{
    const BitmapFace source(bytes);
    QList<int> heights;
    if (FT_Face face = source.face())
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            heights.append(face->available_sizes[i].height);
    return heights;
}

int StrikeAscent(const QByteArray& bytes, int height)
{
    const BitmapFace source(bytes);
    // FreeType gives the ascender in 64ths of a pixel. A strike that cannot be selected yields 0.
    return source.select(height) ? int(source.face()->size->metrics.ascender >> 6) : 0;
}

// Adds the height of "E" above the baseline to the depth of "g" below it. If "E" rises 9 pixels
// and "g" has 9 rows of which 7 lie above the baseline, the result is 9 + 9 - 7 = 11.
int StrikeCapToDescender(const QByteArray& bytes, int height)
{
    const BitmapFace source(bytes);
    if (!source.select(height))
        return 0;
    FT_Face face = source.face();
    if (FT_Load_Char(face, 'E', FT_LOAD_DEFAULT) != 0)
        return 0;
    // Copied now, because loading the next character overwrites the face's glyph slot.
    const int top = face->glyph->bitmap_top;
    if (FT_Load_Char(face, 'g', FT_LOAD_DEFAULT) != 0)
        return 0;
    return top + int(face->glyph->bitmap.rows) - face->glyph->bitmap_top;
}

// Redraws the characters from one strike into glyphs made of rectangles, then writes the tables
// around them and lets Sfnt join them. The result is empty when the strike cannot be selected, a
// unit count is not positive or none of the characters could be drawn.
QByteArray PixelFace(const QByteArray& bytes, int height, const PixelFaceMetrics& metrics, const QString& family,
                     const QString& characters)
{
    const BitmapFace source(bytes);
    if (!source.select(height) || metrics.unitsPerPixel <= 0 || metrics.unitsPerEm <= 0)
        return {};
    FT_Face face = source.face();
    const int unit = metrics.unitsPerPixel;

    // Glyph 0 is the face's missing-character box, empty here as in the strike.
    std::vector<Glyph> glyphs(1);
    glyphs[0].advance = int(face->size->metrics.max_advance >> 6) / 2;
    // glyphOf leads from a character to its glyph in the new face, newIndex from the strike's
    // glyph index to the same number, so that characters sharing a glyph share one outline.
    std::map<unsigned, unsigned> glyphOf;
    std::map<FT_UInt, unsigned> newIndex;
    for (const QChar character : characters) {
        const FT_ULong code = character.unicode();
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 means that the strike lacks the character. It stays out of the map, as does a
        // repeat of one already taken.
        if (index == 0 || glyphOf.count(unsigned(code)) != 0)
            continue;
        if (auto known = newIndex.find(index); known != newIndex.end()) {
            glyphOf[unsigned(code)] = known->second;
            continue;
        }
        // Rectangles reads one bit per pixel, so a bitmap in another format is passed over.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            continue;
        Glyph glyph;
        glyph.rects = Rectangles(face->glyph);
        glyph.advance = int(face->glyph->advance.x >> 6);
        // The glyph is appended below, so the present size is the index it will have.
        newIndex[index] = unsigned(glyphs.size());
        glyphOf[unsigned(code)] = unsigned(glyphs.size());
        glyphs.push_back(std::move(glyph));
    }
    if (glyphs.size() <= 1)
        return {};

    Bytes glyf, loca, hmtx;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxAdvance = 0, maxContours = 0, minRight = 0x7fff;
    for (const Glyph& g : glyphs) {
        // Noted before the outline is appended, so this is where the glyph starts. Its end is the
        // next entry, which is why one more offset follows the loop.
        loca.u32(std::uint32_t(glyf.size()));
        glyf.append(GlyphOutline(g, unit));
        glyf.pad4();
        int left = 0;
        for (const Rect& r : g.rects) {
            xMin = std::min(xMin, r.x0 * unit);
            yMin = std::min(yMin, r.y0 * unit);
            xMax = std::max(xMax, r.x1 * unit);
            yMax = std::max(yMax, r.y1 * unit);
        }
        if (!g.rects.empty()) {
            // The left bearing is the leftmost ink, the same value GlyphOutline writes as the
            // glyph's xMin.
            left = std::min_element(g.rects.begin(), g.rects.end(), [](const Rect& a, const Rect& b) {
                       return a.x0 < b.x0;
                   })->x0;
            const int right = std::max_element(g.rects.begin(), g.rects.end(), [](const Rect& a, const Rect& b) {
                                  return a.x1 < b.x1;
                              })->x1;
            // An advance of 7 with ink up to 6 leaves one pixel, 64 at 64 units a pixel. Glyphs
            // without ink do not count; if none has any, the starting value stays and hhea writes
            // 0 for it.
            minRight = std::min(minRight, (g.advance - right) * unit);
        }
        maxAdvance = std::max(maxAdvance, g.advance * unit);
        maxContours = std::max(maxContours, int(g.rects.size()));
        hmtx.u16(unsigned(g.advance * unit));
        hmtx.s16(left * unit);
    }
    loca.u32(std::uint32_t(glyf.size()));
    const unsigned count = unsigned(glyphs.size());

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0); // checksum adjustment: nothing checks it
    head.u32(0x5F0F3CF5);
    // Baseline at y = 0; the em is not rounded to whole pixels (bit 3 clear),
    // so that a pixel of the strike keeps its exact share of it.
    head.u16(0x0001);
    head.u16(unsigned(metrics.unitsPerEm));
    head.zeros(16); // created, modified
    head.s16(xMin);
    head.s16(yMin);
    head.s16(xMax);
    head.s16(yMax);
    head.u16(0);
    head.u16(8);
    head.s16(2);
    head.s16(1); // long loca offsets
    head.s16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.s16(metrics.ascent);
    // metrics.descent counts downwards as a positive number, while this field has y pointing up,
    // hence the sign.
    hhea.s16(-metrics.descent);
    hhea.s16(0);
    hhea.u16(unsigned(maxAdvance));
    hhea.s16(xMin);
    hhea.s16(minRight == 0x7fff ? 0 : minRight);
    hhea.s16(xMax);
    hhea.s16(1);
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    // The number of advance and bearing pairs in hmtx, one for every glyph.
    hhea.u16(count);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(count);
    // Each contour is a rectangle of four points, so the largest point count follows from the
    // largest contour count.
    maxp.u16(unsigned(maxContours * 4));
    maxp.u16(unsigned(maxContours));
    maxp.zeros(4);
    maxp.u16(1);
    maxp.zeros(16);

    Bytes os2;
    os2.u16(1);
    os2.s16(int(face->size->metrics.max_advance >> 6) * unit / 2); // average width
    os2.u16(400);
    os2.u16(5);
    os2.u16(0);                          // embedding: installable
    os2.zeros(16);                       // sub- and superscript sizes and offsets
    os2.s16(metrics.underlineThickness); // strikeout size
    os2.s16(metrics.ascent / 3);
    os2.s16(0);
    os2.zeros(10); // PANOSE
    os2.zeros(16); // Unicode ranges
    os2.append("CMBB");
    os2.u16(0x0040); // regular
    // The map is sorted, so its first key is the lowest character.
    os2.u16(glyphOf.empty() ? 0 : glyphOf.begin()->first);
    os2.u16(0xffff);
    // The same line height stands here, in the two Windows fields below and in hhea, so that a
    // reader gets one answer whichever set it uses. The Windows descent is positive.
    os2.s16(metrics.ascent);
    os2.s16(-metrics.descent);
    os2.s16(0);
    os2.u16(unsigned(metrics.ascent));
    os2.u16(unsigned(metrics.descent));
    os2.u32(1); // Latin 1
    os2.u32(0);

    Bytes post;
    // Version 3 stores no glyph names.
    post.u32(0x00030000);
    post.u32(0);
    // Where its middle lies, as Qt reads it.
    post.s16(-(metrics.underlineTop + metrics.underlineThickness / 2));
    post.s16(metrics.underlineThickness);
    post.zeros(20);

    return Sfnt({{"OS/2", os2.data()},
                 {"cmap", CmapTable(glyphOf)},
                 {"glyf", glyf.data()},
                 {"head", head.data()},
                 {"hhea", hhea.data()},
                 {"hmtx", hmtx.data()},
                 {"loca", loca.data()},
                 {"maxp", maxp.data()},
                 {"name", NameTable(family)},
                 {"post", post.data()}});
}
