/*
 * Checks how frame codes are decoded into 8-bit pixels and how AnmMovie loads, plays and shares
 * movies. The first tests run anm::ApplyFrameCode on hand-written bytes. The later ones build a
 * small movie in memory, put it in a temporary folder or an archive, open it and compare its
 * bitmap with a computed picture. CountingMovie and AfterFrames belong together: one encodes
 * frames that add a pixel apiece, the other gives the pixels expected after n of them, so a
 * skipped frame or one applied too early shows up. The damage cases prove that such a movie loads
 * before they change its bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestMovies.h"
#include "formats/LibArchive.h"
#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testmovie::Fill;
using testmovie::MovieSpec;

// Takes ints so that tests can list plain numbers; a value above 255 would lose its upper bits
// without notice.
std::vector<uint8_t> Code(std::initializer_list<int> bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Decodes in place. The vector must already have the size of the pixel area, and its old contents
// matter, because unchanged markers let them show through; the tests prefill with 9 to make that
// visible.
void Apply(const std::vector<uint8_t>& code, std::vector<uint8_t>& pixels) {
    anm::ApplyFrameCode(code.data(), code.size(), pixels.data(), pixels.size());
}

TEST(AnmFrameCode, FillThenLiteralWithUnchangedMarkers) {
    std::vector<uint8_t> pixels(1000, 9);
    // A fill is count low byte, count high byte, value: 0x20, 0x03 gives 0x0320 = 800, and the
    // value 1 leaves pixels as they are. A literal is its first pixel, then 0xF0 plus the pixel
    // count, then the remaining pixels: 5, 0xF3, 1, 7 covers pixels 800 to 802, and the marker 1
    // inside it keeps pixel 801 at 9.
    Apply(Code({0x20, 0x03, 1, 5, 0xF3, 1, 7}), pixels);  // fill 800 x unchanged, literal {5, 1, 7}
    EXPECT_EQ(std::count(pixels.begin(), pixels.begin() + 800, 9), 800);
    EXPECT_EQ(pixels[800], 5);
    EXPECT_EQ(pixels[801], 9);
    EXPECT_EQ(pixels[802], 7);
    EXPECT_EQ(pixels[803], 9);
}

// Value 0 is an ordinary pixel, unlike the marker 1. The tokens cover 0 + 3 + 1 + 2 + 2 = 8
// pixels, so the last two of the ten keep their 9 because the code ends first.
TEST(AnmFrameCode, FillsAndCountZero) {
    std::vector<uint8_t> pixels(10, 9);
    // Count 0 changes nothing and takes three bytes; then 3 x 4, a one-pixel literal 6, 2 unchanged, 2 x 0.
    Apply(Code({0, 0, 5, 3, 0, 4, 6, 0xF1, 2, 0, 1, 2, 0, 0}), pixels);
    EXPECT_EQ(pixels, Code({4, 4, 4, 6, 9, 9, 0, 0, 9, 9}));
}

TEST(AnmFrameCode, StopsAtTheEndOfThePixelArea) {
    // Exact-size vectors: the sanitizer run catches any write past them.
    std::vector<uint8_t> pixels(10, 9);
    // The fill asks for 20 pixels and has to be cut to the 10 there are.
    Apply(Code({20, 0, 7}), pixels);
    EXPECT_EQ(pixels, std::vector<uint8_t>(10, 7));

    std::vector<uint8_t> literal(10, 9);
    Apply(Code({8, 0, 1, 2, 0xF5, 3, 4, 5, 6}), literal);  // skip 8, then 5 pixels of which 2 fit
    EXPECT_EQ(literal, Code({9, 9, 9, 9, 9, 9, 9, 9, 2, 3}));

    std::vector<uint8_t> far(4, 9);
    // A second byte of 0xF0 still belongs to a fill: 0xFF, 0xF0 is the count 0xF0FF = 61695. The
    // position then lies far behind the 4 pixels, so neither the literal 5 nor the fill with 2 may
    // write.
    Apply(Code({0xFF, 0xF0, 1, 5, 0xF1, 0xFF, 0xF0, 2}), far);  // skips far past the end, then writes
    EXPECT_EQ(far, std::vector<uint8_t>(4, 9));

    std::vector<uint8_t> none;
    // An empty pixel area: data() of an empty vector may be null, so nothing may be written
    // through it. The temporary code vector lives until the call returns.
    anm::ApplyFrameCode(Code({5, 0, 3}).data(), 3, none.data(), 0);
}

TEST(AnmFrameCode, TokenCutShortEndsTheFrame) {
    struct Case {
        std::vector<uint8_t> code;
        std::vector<uint8_t> expected;
    };
    // A token that lacks bytes writes nothing, not even the pixels it does have: 5, 0xF3, 6 leaves
    // all four at 9. Tokens before it keep their effect. In the last case 5, 0xF2, 6 gives two
    // pixels and 7, 0xF1 is a whole one-pixel literal, hence the 7 in third place.
    const std::vector<Case> cases{
        {Code({2, 0, 3, 2, 0}), Code({3, 3, 9, 9})},         // fill without its value byte
        {Code({5, 0xF3, 6}), Code({9, 9, 9, 9})},            // literal of 3 with one pixel byte missing
        {Code({5}), Code({9, 9, 9, 9})},                     // a single byte is no token
        {Code({5, 0xF2, 6, 7, 0xF1}), Code({5, 6, 7, 9})}};  // the last byte alone is dropped
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(4, 9);
        Apply(c.code, pixels);
        EXPECT_EQ(pixels, c.expected);
    }
}

// Frame k writes pixel k - 1 with value 10 + k and leaves every other pixel unchanged.
MovieSpec CountingMovie(int frames) {
    MovieSpec spec;
    // 8 x 2 gives 16 pixels with no row padding, so a movie made here can have at most 16 frames
    // that hit a pixel.
    spec.width = 8;
    spec.height = 2;
    for (int k = 1; k <= frames; ++k) {
        std::vector<uint8_t> code;
        // Frame 1 gets a fill of count 0, so the codes share one five-byte shape: frame 1 is {0,
        // 0, 1, 11, 0xF1}, frame 3 is {2, 0, 1, 13, 0xF1}. Tests that patch a frame rely on byte 3
        // being its pixel value.
        Fill(code, static_cast<uint32_t>(k - 1), 1);
        code.push_back(static_cast<uint8_t>(10 + k));
        code.push_back(0xF1);
        spec.frames.push_back(code);
    }
    return spec;
}

// Pixels of the picture in memory order.
std::vector<uint8_t> PixelArea(Bitmap* bitmap) {
    // Counts whole strides, so padding would be included; at width 8 there is none and the result
    // has the 16 bytes AfterFrames returns.
    return std::vector<uint8_t>(bitmap->Pixels(), bitmap->Pixels() + bitmap->Stride() * bitmap->Height());
}

// The picture a CountingMovie shows at frame n, starting from all zeros: n = 3 gives 11, 12, 13
// and thirteen zeros. n may not exceed 16.
std::vector<uint8_t> AfterFrames(int n) {
    std::vector<uint8_t> pixels(16, 0);
    for (int k = 1; k <= n; ++k)
        pixels[k - 1] = static_cast<uint8_t>(10 + k);
    return pixels;
}

class AnmMovieFile : public ::testing::Test {
  protected:
    // Returns the full path to open the movie by. Writing again under the same name replaces the
    // file, which the sharing tests use to change a movie behind an open one.
    std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "movie.anm") {
        folder.Write(name, bytes);
        return folder.File(name);
    }

    TestBackend backend;
    TempDir folder;
};

TEST_F(AnmMovieFile, DecodesForwardAndReplaysBackwards) {
    AnmMovie movie(Write(testmovie::Build(CountingMovie(8))), false, nullptr);
    ASSERT_TRUE(movie.IsLoaded());
    EXPECT_EQ(movie.FrameCount(), 8);
    Bitmap* bitmap = movie.GetBitmap();  // no SetFrame yet: frame 1
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 8);
    EXPECT_EQ(PixelArea(bitmap), AfterFrames(1));
    // Covers a jump ahead, a single step and moves back. Frames hold changes only, so frame 2
    // cannot be derived from frame 6: pixels 2 to 5 would still show 13 to 16.
    for (int frame : {5, 6, 2, 8, 1, 7}) {
        movie.SetFrame(frame);
        EXPECT_EQ(PixelArea(movie.GetBitmap()), AfterFrames(frame)) << "frame " << frame;
    }
}

// Movies of one name decode each frame once and hand out the same picture for it, whichever frame each
// of them shows; the pictures go with the last movie of the name.
TEST_F(AnmMovieFile, MoviesOfOneNameShareTheirDecodedFrames) {
    const std::string path = Write(testmovie::Build(CountingMovie(6)));
    // The byte count is static, shared by the movies of the process, so the test compares with its
    // value at the start instead of with zero.
    const size_t before = AnmMovie::SharedFrameBytes();
    {
        AnmMovie first(path, true, nullptr);
        AnmMovie second(path, true, nullptr);
        ASSERT_TRUE(first.IsLoaded());
        ASSERT_TRUE(second.IsLoaded());
        first.SetFrame(4);
        second.SetFrame(2);
        // Both pointers are kept while the movies swap frames; the later comparisons need the
        // pictures to stay alive and unaltered after their movie has moved on.
        Bitmap* fourth = first.GetBitmap();
        Bitmap* secondFrame = second.GetBitmap();
        EXPECT_NE(fourth, secondFrame);
        EXPECT_EQ(PixelArea(fourth), AfterFrames(4));
        EXPECT_EQ(PixelArea(secondFrame), AfterFrames(2));
        second.SetFrame(4);
        EXPECT_EQ(second.GetBitmap(), fourth);
        first.SetFrame(2);
        EXPECT_EQ(first.GetBitmap(), secondFrame);
        EXPECT_EQ(PixelArea(secondFrame), AfterFrames(2));
        EXPECT_GT(AnmMovie::SharedFrameBytes(), before);
    }
    // The inner block has destroyed both movies by now, which must give back the bytes their
    // frames took.
    EXPECT_EQ(AnmMovie::SharedFrameBytes(), before);
}

// A movie without frames, and a second movie of a name whose file changed to fewer frames, show pictures
// of their own and leave the frames another movie of the name shows alive.
TEST_F(AnmMovieFile, MoviesWithoutFramesOrWithFewerFramesOfOneNameAreSafe) {
    // With no frames the bitmap still exists and shows the start picture, all zeros.
    AnmMovie empty(Write(testmovie::Build(CountingMovie(0)), "empty.anm"), false, nullptr);
    ASSERT_TRUE(empty.IsLoaded());
    EXPECT_EQ(empty.FrameCount(), 0);
    EXPECT_EQ(PixelArea(empty.GetBitmap()), AfterFrames(0));

    const std::string path = Write(testmovie::Build(CountingMovie(6)));
    AnmMovie longer(path, false, nullptr);
    longer.SetFrame(6);
    Bitmap* sixth = longer.GetBitmap();
    // Replaces the file while the longer movie is open. Frame 2 looks alike in both versions; the
    // checks on the sixth frame then show that opening and playing the shorter movie neither frees
    // nor redraws what the longer one displays.
    Write(testmovie::Build(CountingMovie(2)));
    AnmMovie shorter(path, false, nullptr);
    ASSERT_TRUE(shorter.IsLoaded());
    shorter.SetFrame(2);
    EXPECT_EQ(PixelArea(shorter.GetBitmap()), AfterFrames(2));
    EXPECT_EQ(longer.GetBitmap(), sixth);
    EXPECT_EQ(PixelArea(sixth), AfterFrames(6));
}

TEST_F(AnmMovieFile, SetFrameIsClampedToTheMovie) {
    AnmMovie movie(Write(testmovie::Build(CountingMovie(4))), false, nullptr);
    ASSERT_TRUE(movie.IsLoaded());
    // Pairs of requested and shown frame for a movie of 4: numbers below 1 give frame 1, numbers
    // above 4 give frame 4. The last pair goes back to 1 after the clamp at the end.
    const std::vector<std::pair<int, int>> cases{{0, 1}, {-3, 1}, {3, 3}, {4, 4}, {14, 4}, {1, 1}};
    for (auto [asked, shown] : cases) {
        movie.SetFrame(asked);
        EXPECT_EQ(PixelArea(movie.GetBitmap()), AfterFrames(shown)) << "SetFrame " << asked;
    }
}

// The two movies are open together under one name and show the same frame, yet differ in the flag,
// so shared pictures must not carry the transparency of one over to the other.
TEST_F(AnmMovieFile, TransparentFlagChoosesPureBlue) {
    const std::string path = Write(testmovie::Build(CountingMovie(1)));
    AnmMovie opaque(path, false, nullptr);
    AnmMovie keyed(path, true, nullptr);
    ASSERT_TRUE(opaque.IsLoaded());
    ASSERT_TRUE(keyed.IsLoaded());
    EXPECT_FALSE(opaque.GetBitmap()->HasTransparency());
    EXPECT_TRUE(keyed.GetBitmap()->HasTransparency());
    EXPECT_EQ(keyed.GetBitmap()->TransparentIndex(), testpic::kBlueIndex);
}

TEST_F(AnmMovieFile, MoviesOfOneNameShareTheirFrameData) {
    MovieSpec original = CountingMovie(3);
    const std::string path = Write(testmovie::Build(original));
    MovieSpec changed = original;
    changed.frames[0][3] = 50;  // same sizes, frame 1 writes 50 instead of 11
    std::vector<uint8_t> expectedChanged = AfterFrames(1);
    expectedChanged[0] = 50;

    // Held by pointer so that the test can end the movies one at a time, in its own order.
    auto first = std::make_unique<AnmMovie>(path, false, nullptr);
    ASSERT_TRUE(first->IsLoaded());
    Write(testmovie::Build(changed));
    auto second = std::make_unique<AnmMovie>(path, false, nullptr);
    ASSERT_TRUE(second->IsLoaded());
    // The second movie plays the data read by the first, not the file as it is now.
    EXPECT_EQ(PixelArea(second->GetBitmap()), AfterFrames(1));

    // The movie that read the file goes first; the data must outlive it, because the second still
    // has frames 2 and 3 to decode.
    first.reset();
    second->SetFrame(3);
    EXPECT_EQ(PixelArea(second->GetBitmap()), AfterFrames(3));
    second.reset();

    // With both gone the data was dropped: a new movie reads the file again.
    AnmMovie third(path, false, nullptr);
    ASSERT_TRUE(third.IsLoaded());
    EXPECT_EQ(PixelArea(third.GetBitmap()), expectedChanged);
}

TEST_F(AnmMovieFile, FrameOutsideTheFrameDataIsSkipped) {
    std::vector<uint8_t> bytes = testmovie::Build(CountingMovie(3));
    // Table entries are 16 bytes apart, so table + 16 is the entry of frame 2. Setting the low
    // byte of its offset to 0xF0 puts the start at 240 or later, while the three frame codes come
    // to 15 bytes.
    const uint32_t table = testmovie::LayoutOf(CountingMovie(3)).frameTableOffset;
    bytes[table + 16 + 0] = 0xF0;  // frame 2 starts far beyond the frame data
    AnmMovie movie(Write(bytes), false, nullptr);
    ASSERT_TRUE(movie.IsLoaded());
    movie.SetFrame(3);
    // Only the bad frame is left out; frame 3 is still applied, which gives 11, 0, 13.
    std::vector<uint8_t> expected = AfterFrames(3);
    expected[1] = 0;
    EXPECT_EQ(PixelArea(movie.GetBitmap()), expected);
}

// A movie that failed to open still hands out a bitmap, an unloaded one, so callers test IsLoaded
// and not the pointer.
TEST_F(AnmMovieFile, MissingFileIsNotLoaded) {
    AnmMovie movie(folder.File("none.anm"), true, nullptr);
    EXPECT_FALSE(movie.IsLoaded());
    EXPECT_EQ(movie.FrameCount(), 0);
    ASSERT_NE(movie.GetBitmap(), nullptr);
    EXPECT_FALSE(movie.GetBitmap()->IsLoaded());
}

// Stores the value low byte first, as the file fields are. There is no bounds check: at + 3 must
// lie inside the vector.
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Set16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// One way to spoil a movie. The name becomes part of the test name, so it must be unique and made
// of letters and digits; damage edits the bytes in place and may shorten them.
struct MovieDamage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// AnmMovieFile already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedMovie : public AnmMovieFile, public ::testing::WithParamInterface<MovieDamage> {};

TEST_P(DamagedMovie, IsNotLoaded) {
    std::vector<uint8_t> bytes = testmovie::Build(CountingMovie(3));
    {
        // Shows that the bytes load before the damage, so a refusal below comes from the damage.
        // The separate file name and the block keep this movie's shared data away from the damaged
        // one.
        AnmMovie intact(Write(bytes, "intact.anm"), false, nullptr);
        ASSERT_TRUE(intact.IsLoaded());
    }
    GetParam().damage(bytes);
    AnmMovie movie(Write(bytes), false, nullptr);
    EXPECT_FALSE(movie.IsLoaded());
    // Choosing a frame must also be harmless on a movie that was refused.
    movie.SetFrame(2);
    EXPECT_FALSE(movie.GetBitmap()->IsLoaded());
}

// Header: pixelBytes at 2, frameCount 8, headerBytes 10, frame data 12 (offset) and 16 (bytes), table 20;
// the picture's info header starts at 24 (width 28, height 32, bit count 38, colours used 56).
INSTANTIATE_TEST_SUITE_P(
    AnmMovie, DamagedMovie,
    ::testing::Values(
        MovieDamage{"ShortHeader", [](auto& b) { b.resize(20); }},
        MovieDamage{"TruncatedFrameTable",
                    [](auto& b) { b.resize(testmovie::LayoutOf(CountingMovie(3)).frameTableOffset + 40); }},
        MovieDamage{"FrameCountBeyondTheFile", [](auto& b) { Set16(b, 8, 0xFFFF); }},
        MovieDamage{"FrameTableOffsetBeyondTheFile", [](auto& b) { Set32(b, 20, 0xFFFFFFF0); }},
        MovieDamage{"FrameDataOffsetBeyondTheFile", [](auto& b) { Set32(b, 12, 0xFFFFFFFF); }},
        MovieDamage{"FrameDataLongerThanTheFile", [](auto& b) { Set32(b, 16, 0x7FFFFFFF); }},
        MovieDamage{"FrameDataCutShort", [](auto& b) { b.pop_back(); }},
        MovieDamage{"PictureHeaderBeyondTheFile", [](auto& b) { Set16(b, 10, 0xFFFF); }},
        MovieDamage{"PictureHeaderTooSmall", [](auto& b) { Set16(b, 10, 20); }},
        MovieDamage{"PaletteLargerThanThePictureHeader", [](auto& b) { Set16(b, 10, 40 + 4 * 100); }},
        MovieDamage{"PixelBytesDifferFromThePicture", [](auto& b) { Set32(b, 2, 15); }},
        MovieDamage{"HugePixelArea",
                    [](auto& b) {
                        // 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32 bits and would then
                        // match the pixel byte count of 0 set below; the size has to be checked
                        // without that wrap.
                        Set32(b, 28, 0x10000);
                        Set32(b, 32, 0x10000);
                        Set32(b, 2, 0);
                    }},
        MovieDamage{"FourBitPicture", [](auto& b) { Set16(b, 38, 4); }},
        MovieDamage{"TopDownPicture", [](auto& b) { Set32(b, 32, static_cast<uint32_t>(-2)); }},
        MovieDamage{"TooManyColours", [](auto& b) { Set32(b, 56, 300); }}),
    [](const ::testing::TestParamInfo<MovieDamage>& info) { return std::string(info.param.name); });

// A data folder with bmp.lib holding the given entries, and a Config made in it.
class DataFolder {
  public:
    // A null archive leaves bmp.lib out of the folder. The check is an EXPECT because ASSERT
    // macros return from the function, which a constructor does not permit.
    DataFolder(TestBackend& backend, const std::vector<LibEntry>* archive) : dir_(true) {
        if (archive != nullptr) {
            EXPECT_TRUE(WriteLibArchive(dir_.File("bmp.lib"), *archive));
        }
        // Made after the archive is written, so that bmp.lib is there when the Config is built.
        config_ = std::make_unique<Config>(backend);
    }
    const TempDir& Dir() const { return dir_; }
    const Config* GetConfig() const { return config_.get(); }

  private:
    // Declared before config_, so the Config is destroyed first, while its folder still exists.
    TempDir dir_;
    std::unique_ptr<Config> config_;
};

TEST(AnmMovieArchive, ReadsItsEntryWithOffsetsFromTheEntryStart) {
    TestBackend backend;
    // The 333 bytes in front keep the movie away from the start of the archive; offsets counted
    // from there would land in the wrong bytes.
    const std::vector<LibEntry> entries{{"other.bmp", std::vector<uint8_t>(333, 7)},
                                        {"anim\\count.anm", testmovie::Build(CountingMovie(4))}};
    DataFolder data(backend, &entries);
    ASSERT_NE(data.GetConfig()->BmpArchive(), nullptr);
    AnmMovie movie("anim\\count.anm", true, data.GetConfig());
    ASSERT_TRUE(movie.IsLoaded());
    EXPECT_TRUE(movie.GetBitmap()->HasTransparency());
    movie.SetFrame(4);
    EXPECT_EQ(PixelArea(movie.GetBitmap()), AfterFrames(4));
    AnmMovie missing("anim\\none.anm", false, data.GetConfig());
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(AnmMovieArchive, OffsetsAreCheckedAgainstTheEntryNotTheArchive) {
    TestBackend backend;
    std::vector<uint8_t> movie = testmovie::Build(CountingMovie(2));
    // The two frame codes take 10 bytes. The 500 bytes of the next entry make 40 readable within
    // the archive, so only a check against the entry's own end can refuse it.
    Set32(movie, 16, 40);  // frame data would run into the next entry
    const std::vector<LibEntry> entries{{"a.anm", movie}, {"padding.bmp", std::vector<uint8_t>(500, 0)}};
    DataFolder data(backend, &entries);
    AnmMovie damaged("a.anm", false, data.GetConfig());
    EXPECT_FALSE(damaged.IsLoaded());
}

TEST(AnmMovieFolder, ReadsFromTheBitmapFolderWithoutAnArchive) {
    TestBackend backend;
    DataFolder data(backend, nullptr);  // no bmp.lib: the disc prompt is cancelled, the folders stay
    ASSERT_EQ(data.GetConfig()->BmpArchive(), nullptr);
    // Written after the Config was made, so the folder has to be searched when the movie is
    // opened.
    data.Dir().Write("BMP/intro.anm", testmovie::Build(CountingMovie(2)));
    AnmMovie movie("intro.anm", false, data.GetConfig());
    ASSERT_TRUE(movie.IsLoaded());
    EXPECT_FALSE(movie.GetBitmap()->HasTransparency());
    movie.SetFrame(2);
    EXPECT_EQ(PixelArea(movie.GetBitmap()), AfterFrames(2));
}

}  // namespace
