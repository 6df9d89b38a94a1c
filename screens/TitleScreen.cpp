/*
 * Plays a movie with music, then turns into the main menu or, after the outro, asks the parent to
 * quit. Start sets up a mode and can run again on a live screen, as the exit button does. Draw
 * picks the movie frame from the clock and calls EndIntro after the last one; a key or click gets
 * there early through SkipMovie. introDone_ separates the two phases: until it is set, input skips
 * the movie and menu buttons do nothing.
 */
#include "screens/TitleScreen.h"

#include "audio/SoundSystem.h"
#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "graphics/Surface.h"
#include "platform/Backend.h"
#include "resources/Config.h"
#include "screens/AboutScreen.h"
#include "screens/CatalogueScreen.h"
#include "screens/HelpScreen.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGamesScreen.h"
#include "screens/ScoreTableScreen.h"
#include "screens/SoundSettings.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {

constexpr int kEscape = 27;
// ShowMenuButtons goes through this list, so a button left out of it would not be hidden during a
// movie.
constexpr int kMenuButtons[] = {TitleScreen::kNewGameButton, TitleScreen::kLoadButton,
                                TitleScreen::kSoundButton,   TitleScreen::kScoresButton,
                                TitleScreen::kAboutButton,   TitleScreen::kExitButton,
                                TitleScreen::kHelpButton};

}  // namespace

TitleScreen::TitleScreen(DDWindow* parent, int mode) : ScriptWindow("title.scr", parent) {
    Start(mode);
}

TitleScreen::~TitleScreen() {
    // Releases the movie before the music; left to the order of the members, the music would go
    // first.
    movie_.reset();
    music_.reset();
}

void TitleScreen::Start(int mode) {
    mode_ = mode;
    movie_.reset();
    music_.reset();
    std::string musicFile;
    if (mode == 1) {
        musicFile = "title.wav";
        movie_ = std::make_unique<AnmMovie>("intr.anm", false, &Context().GetConfig());
    } else if (mode == 3) {
        // Movie frames cover only their own centred rectangle, so the menu picture would otherwise
        // remain around the outro.
        if (GetTarget() != nullptr)
            GetTarget()->Fill(Rect{0, 0, 800, 600}, 0);
        musicFile = "outro.wav";
        movie_ = std::make_unique<AnmMovie>("out.anm", false, &Context().GetConfig());
    }
    // A movie that did not load counts as none.
    if (movie_ != nullptr && !movie_->IsLoaded())
        movie_.reset();
    if (!musicFile.empty() && Context().Sound() != nullptr)
        music_ = Context().Sound()->CreateSound(Context().GetConfig().WavFolder() + musicFile);

    // Back to the movie phase, also when the menu was already up. In mode 2 there is no movie or
    // music, and the buttons stay hidden until EndIntro is called.
    introDone_ = false;
    Context().ShowCursor(false);
    ShowMenuButtons(false);
    // No frame has this number, so the first draw always paints one.
    lastFrame_ = -1;
    // Taken after the files are loaded, so loading time does not use up the first frames.
    startTime_ = Context().Platform().Milliseconds();

    if (music_ != nullptr) {
        music_->SetVolume(Context().GetConfig().Volume1());
        music_->Play(false);
    }
    movieW_ = movieH_ = movieX_ = movieY_ = 0;
    if (movie_ != nullptr && movie_->GetBitmap() != nullptr) {
        movieW_ = movie_->GetBitmap()->Width();
        movieH_ = movie_->GetBitmap()->Height();
        // Centres the movie on the 800 by 600 screen: one of 640 by 480 starts at 80, 60. Without
        // a picture all four values stay 0.
        movieX_ = (800 - movieW_) / 2;
        movieY_ = (600 - movieH_) / 2;
    }
}

void TitleScreen::EndIntro() {
    if (mode_ == 3) {
        // introDone stays false: every later draw reports again until the program ends.
        if (Parent() != nullptr)
            Parent()->Notify(kQuitCode, 0, "");
        return;
    }
    Context().ShowCursor(true);
    ShowMenuButtons(true);
    if (movie_ != nullptr)
        movie_->SetFrame(movie_->FrameCount());
    introDone_ = true;
}

void TitleScreen::ShowMenuButtons(bool show) {
    for (int id : kMenuButtons)
        ShowChild(id, show);
}

void TitleScreen::Draw() {
    // Without a movie nothing here calls EndIntro; that is left to a key, a click or the caller.
    if (introDone_ || movie_ == nullptr) {
        ScriptWindow::Draw();
        return;
    }
    const uint64_t elapsed = Context().Platform().Milliseconds() - startTime_;
    // The frame follows the clock, not the number of draws, so a slow machine skips frames but
    // keeps the pace. At 12 a second, 50 ms is still frame 0, 100 ms is frame 1 and 1000 ms is
    // frame 12. The product is taken in 64 bits so that it cannot overflow.
    const auto frame = static_cast<int64_t>(elapsed * kFramesPerSecond / 1000);
    if (frame >= movie_->FrameCount()) {
        EndIntro();
        return;
    }
    if (frame == lastFrame_)
        return;  // the previous picture stays in the back buffer
    movie_->SetFrame(static_cast<int>(frame));
    DrawBitmap(Rect{movieX_, movieY_, movieX_ + movieW_, movieY_ + movieH_}, movie_->GetBitmap(), 0, 0, 0,
               false);
    lastFrame_ = static_cast<int>(frame);
}

void TitleScreen::SkipMovie() {
    if (movie_ != nullptr)
        movie_->SetFrame(movie_->FrameCount() - 1);
    EndIntro();
    // Only skipping stops the music; when the intro runs to its end, the music plays on under the
    // menu.
    if (music_ != nullptr)
        music_->Stop();
}

// Every key stops here, so none reaches the windows behind the title.
bool TitleScreen::OnChar(int charCode) {
    if (!introDone_) {
        SkipMovie();
    } else if (charCode == kEscape) {
        new QuestionDialog(this, "quest_exit2.SCR", 1);
    }
    return true;
}

bool TitleScreen::OnMouseDown(Point) {
    // Once the menu is up the click is left unhandled here.
    if (introDone_)
        return false;
    SkipMovie();
    return true;
}

void TitleScreen::OnMenuButton(int id) {
    switch (id) {
        // These four screens get the title itself as their parent.
        case kSoundButton:
            new SoundSettings(this);
            break;
        case kScoresButton:
            new ScoreTableScreen(this, "results.scr");
            break;
        case kAboutButton:
            new AboutScreen(this);
            break;
        case kHelpButton:
            new HelpScreen(this, false);
            break;
        // These two are siblings of the title: the game controller deletes the title when a game starts.
        case kLoadButton:
            if (Parent() != nullptr)
                new SavedGamesScreen(Parent(), "load.scr", "", false);
            break;
        case kNewGameButton:
            if (Parent() != nullptr)
                new CatalogueScreen(Parent(), "scene/Scenes.xml", 1, 0, false);
            break;
        case kExitButton:
            music_.reset();
            movie_.reset();
            Start(3);
            return;  // Start hides every button; this one stays latched
        default:
            break;
    }
    ReleaseButton(id);
}

void TitleScreen::Notify(int code, int value, std::string) {
    // A yes to the question OnChar asked, with the same number 1, is turned into a press of the
    // exit button, so both ways out play the outro.
    if (code == QuestionDialog::kYesCode && value == 1) {
        code = Button::kDown;
        value = kExitButton;
    }
    if (code != Button::kDown)
        return;
    if (!introDone_) {
        // A press during a movie is let go without acting, so the button does not stay down when
        // the menu appears.
        ReleaseButton(value);
        return;
    }
    OnMenuButton(value);
}
