/*
 * Checks how Bitmap reads 8-bit BMP data, answers pixel and overlap queries, and is shared through
 * BitmapCache. Pictures are described as rows of characters whose codes are the palette indices,
 * turned into file bytes by the testpic helpers and loaded from memory or from a temporary folder.
 * The damage cases change an intact file in one place and expect a bitmap that holds nothing.
 * Overlaps is tried on small pictures first and then against a plain pixel walk on random areas.
 * The cache tests follow pointers and the entry count through Acquire and Release calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "graphics/Bitmap.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testpic::BmpFile;
using testpic::BmpSpec;
using testpic::MakeBitmap;
using testpic::Picture;

TEST(Bitmap, LoadsAnEightBitPicture) {
    Bitmap bitmap = MakeBitmap({"ABC", "DEF"});
    ASSERT_TRUE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    // Rows are padded to a multiple of 4 bytes, so width 3 takes 4. ImageSize below is 3 x 2 = 6
    // and leaves the padding out, so it is no substitute for stride times height.
    EXPECT_EQ(bitmap.Stride(), 4);
    EXPECT_EQ(bitmap.ColourCount(), 256);
    EXPECT_EQ(bitmap.ImageSize(), 6);  // written in when the header says 0
    EXPECT_EQ(bitmap.PixelAt(0, 0, false), 'A');
    EXPECT_EQ(bitmap.PixelAt(2, 1, false), 'F');
    // Rows are stored bottom-up.
    EXPECT_EQ(bitmap.Pixels()[0], 'D');
    // Row counts from the top while Pixels starts with the bottom row, so Row(0) is "ABC" and
    // Pixels()[0] is 'D'.
    EXPECT_EQ(bitmap.Row(0)[1], 'B');
    EXPECT_EQ(bitmap.Palette16()['A'], 'A');
    EXPECT_EQ(bitmap.PaletteColour(testpic::kBlueIndex), 0x00FF0000u);
    // An index past the palette gives 0 instead of reading behind it.
    EXPECT_EQ(bitmap.PaletteColour(256), 0u);
    EXPECT_FALSE(bitmap.HasTransparency());
}

TEST(Bitmap, ShortPaletteStartsThePixelsAfterIt) {
    // The length is given because the pixels contain zero bytes, at which a plain C string would
    // end.
    BmpSpec spec = Picture({std::string("\x01\x00\x01\x01\x00", 5)});
    // Two colours take 8 bytes of palette, and the pixels follow directly. A loader that assumed
    // 256 entries would look for them 1016 bytes too late.
    spec.coloursUsed = 2;
    spec.palette = {0x000000FF, 0x00FF0000};
    spec.imageSize = 8;
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFileBytes(BmpFile(spec)));
    EXPECT_EQ(bitmap.ColourCount(), 2);
    EXPECT_EQ(bitmap.Stride(), 8);
    EXPECT_EQ(bitmap.ImageSize(), 8);
    // Palette entries hold red in the low byte, so 0x000000FF is full red, 0xF800 with 5-6-5 bits.
    // The second entry is pure blue, which is why the search for (0, 0, 255) finds index 1.
    EXPECT_EQ(bitmap.Palette16()[0], 0xF800);
    EXPECT_EQ(bitmap.PixelAt(1, 0, false), 0);
    EXPECT_EQ(bitmap.PixelAt(4, 0, false), 0);
    EXPECT_EQ(bitmap.PixelAt(3, 0, false), 1);
    bitmap.SetTransparentColour(0, 0, 255);
    EXPECT_TRUE(bitmap.HasTransparency());
    EXPECT_EQ(bitmap.TransparentIndex(), 1);
}

TEST(Bitmap, TransparentColourIsTheFirstMatchAmongTheColourCount) {
    BmpSpec spec = Picture({"ab"});
    spec.palette = testpic::IdentityPalette();
    // Puts a second pure blue ahead of the one at kBlueIndex, so the search has two matches and
    // must stop at index 5.
    spec.palette[5] = 0x00FF0000;
    Bitmap first;
    ASSERT_TRUE(first.LoadFromFileBytes(BmpFile(spec)));
    first.SetTransparentColour(0, 0, 255);
    EXPECT_TRUE(first.HasTransparency());
    EXPECT_EQ(first.TransparentIndex(), 5);

    // Blue only beyond the colour count is not found.
    spec.coloursUsed = 5;
    Bitmap few;
    ASSERT_TRUE(few.LoadFromFileBytes(BmpFile(spec)));
    few.SetTransparentColour(0, 0, 255);
    EXPECT_FALSE(few.HasTransparency());
    EXPECT_EQ(few.TransparentIndex(), 0);
}

// One way to spoil a BMP file. The name ends up in the test name, so it must be unique and made of
// letters and digits; damage works on the bytes in place.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// Writes low byte first, the byte order of BMP fields, without checking that at + 3 is inside the
// vector.
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Set16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// File offsets: info header at 14; width 18, height 22, planes 26, bit count 28, compression 30, colours 46.
class DamagedBitmap : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBitmap, IsNotLoaded) {
    std::vector<uint8_t> bytes = BmpFile(Picture({"ABC", "DEF"}));
    {
        // The same bytes must load before they are damaged; otherwise a fault in the test picture
        // would pass for a correct refusal.
        Bitmap intact;
        ASSERT_TRUE(intact.LoadFromFileBytes(bytes));
    }
    GetParam().damage(bytes);
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFileBytes(bytes));
    EXPECT_FALSE(bitmap.IsLoaded());
    // A refused picture answers queries without pixels: Pixels is null and PixelAt gives -1, the
    // same as for a place outside.
    EXPECT_EQ(bitmap.Pixels(), nullptr);
    EXPECT_EQ(bitmap.PixelAt(0, 0, false), -1);
}

// The intact file is 3 x 2 with two rows of 4 bytes. Height -3 therefore asks for 12 pixel bytes
// where 8 exist, and 14 + 40 + 1024 ends the file right behind the full palette. The run-length
// case sets compression 2, the 4-bit kind, on an 8-bit picture.
INSTANTIATE_TEST_SUITE_P(
    Bitmap, DamagedBitmap,
    ::testing::Values(DamageCase{"ShortFile", [](auto& b) { b.resize(10); }},
                      DamageCase{"ShortInfoHeader", [](auto& b) { b.resize(14 + 30); }},
                      DamageCase{"NotBM", [](auto& b) { b[1] = 'X'; }},
                      DamageCase{"WidthZero", [](auto& b) { Set32(b, 18, 0); }},
                      DamageCase{"WidthNegative", [](auto& b) { Set32(b, 18, static_cast<uint32_t>(-3)); }},
                      DamageCase{"WidthHuge", [](auto& b) { Set32(b, 18, 0x7FFFFFFF); }},
                      DamageCase{"HeightZero", [](auto& b) { Set32(b, 22, 0); }},
                      DamageCase{"TopDownPixelsShort",
                                 [](auto& b) { Set32(b, 22, static_cast<uint32_t>(-3)); }},
                      DamageCase{"HeightHuge", [](auto& b) { Set32(b, 22, 0x40000000); }},
                      DamageCase{"WidthAndHeightOverflow",
                                 [](auto& b) {
                                     // 0x10000 x 0x10000 is 2^32 and becomes 0 in 32 bits, so a
                                     // wrapped size would seem to fit the file.
                                     Set32(b, 18, 0x10000);
                                     Set32(b, 22, 0x10000);
                                 }},
                      DamageCase{"Planes", [](auto& b) { Set16(b, 26, 2); }},
                      DamageCase{"FourBits", [](auto& b) { Set16(b, 28, 4); }},
                      DamageCase{"TwentyFourBits", [](auto& b) { Set16(b, 28, 24); }},
                      DamageCase{"FourBitRunLengths", [](auto& b) { Set32(b, 30, 2); }},
                      DamageCase{"ThreeHundredColours", [](auto& b) { Set32(b, 46, 300); }},
                      DamageCase{"PixelsShort", [](auto& b) { b.pop_back(); }},
                      DamageCase{"NoPixels", [](auto& b) { b.resize(14 + 40 + 1024); }},
                      DamageCase{"InfoHeaderTooLarge", [](auto& b) { Set32(b, 14, 0x10000); }},
                      DamageCase{"InfoHeaderFillsTheFile",
                                 [](auto& b) { Set32(b, 14, static_cast<uint32_t>(b.size() - 14)); }},
                      DamageCase{"InfoHeaderTooSmall", [](auto& b) { Set32(b, 14, 12); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(Bitmap, RefusedPictureIsNamedOnStandardErrorAndNotLoaded) {
    TempDir dir;
    // No rows are given, so the file bytes end before the pixel data and the tests can append
    // their own run-length codes.
    BmpSpec runs = Picture({});
    runs.width = 3;
    runs.height = 1;
    runs.compression = bmp::kRle8;
    std::vector<uint8_t> bytes = BmpFile(runs);
    // A run of 4 pixels in a row of 3, then 0, 1, which ends an RLE8 picture. The good file below
    // differs in having a run of 3, which fills the row exactly.
    const std::vector<uint8_t> tooLong = {4, 'A', 0, 1};
    // The lambda extends a copy, because the bare headers in bytes are needed again for the good
    // file.
    dir.Write("runs.bmp", [&] {
        std::vector<uint8_t> file = bytes;
        file.insert(file.end(), tooLong.begin(), tooLong.end());
        return file;
    }());
    bytes.insert(bytes.end(), {3, 'B', 0, 1});
    dir.Write("good.bmp", bytes);

    // The three pictures are opened under one capture, and the text is compared as a whole: the
    // refused one gets its line, while the good and the missing one must print nothing.
    testing::internal::CaptureStderr();
    const Bitmap refused(dir.File("runs.bmp"), nullptr);
    const Bitmap good(dir.File("good.bmp"), nullptr);
    const Bitmap missing(dir.File("missing.bmp"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(refused.IsLoaded());
    EXPECT_FALSE(refused.Error().empty());
    EXPECT_EQ(said, "picture \"" + dir.File("runs.bmp") + "\" is refused: " + refused.Error() + "\n");
    ASSERT_TRUE(good.IsLoaded());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(good.Row(0)), 3), "BBB");
    EXPECT_EQ(good.Stride(), 4);
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(Bitmap, ImageBlockWithoutFileHeader) {
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.SetImage(testpic::InfoAndPixels(Picture({"XY"}))));
    EXPECT_EQ(bitmap.PixelAt(1, 0, false), 'Y');
    // A failed image leaves the bitmap unloaded, also when it held a picture before.
    EXPECT_FALSE(bitmap.SetImage(std::vector<uint8_t>(20, 0)));
    EXPECT_FALSE(bitmap.IsLoaded());
}

TEST(Bitmap, PixelAtMirroredReadsFromTheRight) {
    Bitmap bitmap = MakeBitmap({"ABC", "DEF"});
    // Mirroring turns x into width - 1 - x: at width 3, x = 2 reads column 0, x = 0 reads column
    // 2, and the middle column stays.
    EXPECT_EQ(bitmap.PixelAt(2, 0, true), 'A');
    EXPECT_EQ(bitmap.PixelAt(0, 1, true), 'F');
    EXPECT_EQ(bitmap.PixelAt(1, 1, true), 'E');
    // The nearest places outside on the four sides. Mirroring must not bring them back in, as x =
    // 3 would become -1 and x = -1 would become 3.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(bitmap.PixelAt(x, y, false), -1);
        EXPECT_EQ(bitmap.PixelAt(x, y, true), -1);
    }
}

TEST(Bitmap, OverlapsComparesOpaquePixelsOnly) {
    // '*' is pure blue and becomes transparent.
    Bitmap left = MakeBitmap({"A**", "A**"});
    Bitmap right = MakeBitmap({"**B", "**B"});
    left.SetTransparentColour(0, 0, 255);
    right.SetTransparentColour(0, 0, 255);
    // Laid over each other at the same place: A over blue, blue over B.
    EXPECT_FALSE(left.Overlaps(right, 0, 0, 3, 2, 0, 0, 0, 0, false, false));
    // Mirroring the right one brings its B under the left one's A.
    EXPECT_TRUE(left.Overlaps(right, 0, 0, 3, 2, 0, 0, 0, 0, false, true));
    // Shifted: left's column 0 meets right's column 2.
    EXPECT_TRUE(left.Overlaps(right, 0, 0, 1, 2, 2, 0, 0, 0, false, false));
    // An area of no width, and below one of negative height, holds no pixels and cannot overlap,
    // although the shifted pictures do meet at this place.
    EXPECT_FALSE(left.Overlaps(right, 0, 0, 0, 2, 2, 0, 0, 0, false, false));
    EXPECT_FALSE(left.Overlaps(right, 0, 0, 1, -1, 2, 0, 0, 0, false, false));
}

TEST(Bitmap, OverlapsReadsOutsideAsIndex255) {
    // Without a transparent colour the index is 0, so outside (255) counts as solid.
    Bitmap a = MakeBitmap({std::string(2, '\0')});
    Bitmap b = MakeBitmap({std::string(2, '\0')});
    ASSERT_TRUE(a.IsLoaded());
    EXPECT_FALSE(a.Overlaps(b, 0, 0, 2, 1, 0, 0, 0, 0, false, false));
    EXPECT_TRUE(a.Overlaps(b, 5, 5, 6, 6, 5, 5, 0, 0, false, false));
}

// Random areas of two sparse pictures, wider than one 64-pixel word, in both mirrorings, against the
// pixel-by-pixel walk; the pixels change on the way, so the masks made by earlier tests must be remade.
TEST(Bitmap, OverlapsMatchesAPixelWalkOnRandomAreas) {
    // A fixed seed makes each run go through the same areas, so a failing round can be repeated.
    // The shift by 8 drops the low bits, which repeat quickly in this kind of generator.
    uint32_t seed = 99;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
    };
    auto sparse = [&](int width, int height) {
        std::vector<std::string> rows(height, std::string(width, '*'));
        for (auto& row : rows) {
            for (char& c : row)
                c = next(100) < 4 ? 'A' : '*';
        }
        Bitmap bitmap = MakeBitmap(rows);
        bitmap.SetTransparentColour(0, 0, 255);
        return bitmap;
    };
    // Widths of 150 and 131 need three 64-pixel words per row, the last one partly filled, so
    // areas can start and end at different bits on the two sides.
    Bitmap a = sparse(150, 12);
    Bitmap b = sparse(131, 9);
    // The reference answer. The cast turns the -1 that PixelAt gives outside into 255, which
    // matches how Overlaps treats places beyond the edge.
    auto walk = [](const Bitmap& p, const Bitmap& q, int l, int t, int r, int bt, int ql, int qt, bool pm,
                   bool qm) {
        for (int i = 0; i < r - l; ++i) {
            for (int j = 0; j < bt - t; ++j) {
                if (static_cast<uint8_t>(p.PixelAt(l + i, t + j, pm)) != p.TransparentIndex() &&
                    static_cast<uint8_t>(q.PixelAt(ql + i, qt + j, qm)) != q.TransparentIndex())
                    return true;
            }
        }
        return false;
    };
    int hits = 0;
    for (int round = 0; round < 2000; ++round) {
        // Happens in rounds 499, 999, 1499 and 1999. The byte is chosen over the whole stride, 152
        // for width 150, so it can also fall into the padding, where it must have no effect.
        if (round % 500 == 499)
            a.MutablePixels()[next(a.Stride() * a.Height())] = 'A';
        const int w = 1 + next(140);
        const int h = 1 + next(9);
        // Mostly inside both pictures, now and then reaching outside.
        const int l = next(160) - 5;
        const int t = next(12) - 1;
        const int ql = next(140) - 5;
        const int qt = next(9) - 1;
        const bool am = next(2) == 1;
        const bool bm = next(2) == 1;
        const bool expected = walk(a, b, l, t, l + w, t + h, ql, qt, am, bm);
        hits += expected ? 1 : 0;
        ASSERT_EQ(a.Overlaps(b, l, t, l + w, t + h, ql, qt, 0, 0, am, bm), expected)
            << "round " << round << " area " << l << "," << t << " " << w << "x" << h << " other " << ql
            << "," << qt << " mirrored " << am << bm;
    }
    // Keeps the comparison meaningful: between 5 and 95 percent of the 2000 rounds must hit, so an
    // answer that stays the same could not pass.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 1900);
}

// The cache is made without a Config, so the tests hand it full paths. It is declared last and so
// destroyed first, before the folder and the backend.
class BitmapCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("one.bmp", BmpFile(Picture({"ABC"})));
        // Starts with the BM mark but is far too short for the headers, so the refusal has to come
        // from more than the mark.
        folder.Write("bad.bmp", std::string("BMnot a picture"));
    }
    std::string PathOf(const std::string& name) const { return folder.File(name); }

    TestBackend backend;
    TempDir folder;
    BitmapCache cache{nullptr};
};

TEST_F(BitmapCacheTest, SharesByNameUntilTheLastRelease) {
    Bitmap* first = cache.Acquire(PathOf("one.bmp"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    // A second Acquire returns the same picture and counts as another use, while Size counts
    // pictures. Two Release calls are therefore needed, and the pointer may not be used after the
    // second.
    EXPECT_EQ(cache.Acquire(PathOf("one.bmp")), first);
    EXPECT_EQ(cache.Size(), 1);
    cache.Release(first);
    EXPECT_EQ(cache.Size(), 1);
    EXPECT_EQ(first->PixelAt(0, 0, false), 'A');  // still alive
    cache.Release(first);
    EXPECT_EQ(cache.Size(), 0);
}

TEST_F(BitmapCacheTest, MissingAndBadPicturesAreNotStored) {
    // A failed Acquire gives null, not an unloaded bitmap, and leaves no entry behind, so there is
    // nothing to release.
    EXPECT_EQ(cache.Acquire(PathOf("none.bmp")), nullptr);
    EXPECT_EQ(cache.Acquire(PathOf("bad.bmp")), nullptr);
    EXPECT_EQ(cache.Size(), 0);
    // This bitmap lives on the stack; a cache that deleted whatever it is handed would crash here.
    Bitmap stranger = MakeBitmap({"A"});
    cache.Release(&stranger);  // not from the cache: ignored
    cache.Release(nullptr);
    EXPECT_EQ(cache.Size(), 0);
}

TEST_F(BitmapCacheTest, NamesDifferingInCaseAreSeparateEntries) {
    Bitmap* lower = cache.Acquire(PathOf("one.bmp"));
    // The folder holds just one.bmp, and the file is found under either spelling. The cache
    // compares names exactly, so the picture is loaded twice and each pointer has its own entry.
    Bitmap* upper = cache.Acquire(PathOf("ONE.bmp"));
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(cache.Size(), 2);
    // Left for the destructor to delete (the sanitizer run reports a leak otherwise).
}

}  // namespace
