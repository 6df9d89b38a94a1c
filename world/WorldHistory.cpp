// The World's edit history (undo and redo) and the kept copy of an unsaved level.

#include <utility>

#include "platform/Files.h"
#include "resources/XmlDoc.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldDetail.h"

namespace {

// The game name of the kept copy lives beside it.
std::string NameFileOf(const std::string& autosavePath) {
    return autosavePath + ".name";
}

}  // namespace

void World::RecordEdit() {
    if (playing_ || !history_.Record(Snapshot()))
        return;
    ++changeCount_;
    UpdateAutosave();
}

bool World::Undo() {
    if (playing_ || !history_.CanUndo())
        return false;
    RestoreState(*history_.Undo());
    return true;
}

bool World::Redo() {
    if (playing_ || !history_.CanRedo())
        return false;
    RestoreState(*history_.Redo());
    return true;
}

void World::RestoreState(const std::string& state) {
    auto document = std::make_unique<XmlDoc>();
    if (!document->ParseBuffer(state))
        return;
    const std::string name = gameName_;
    const bool saved = state == savedState_;
    ResetLevel();
    BuildLevel(std::move(document));
    gameName_ = name;
    // A rebuilt level may list its objects in another order: its own text stands for it from now on, so
    // that saving it or a click that moves nothing is no new step.
    std::string written = Snapshot();
    if (!written.empty()) {
        if (saved)
            savedState_ = written;
        history_.ReplaceCurrent(std::move(written));
    }
    ++changeCount_;
    UpdateAutosave();
}

bool World::ChangeScene(const std::string& sceneFile) {
    EditHistory history = std::move(history_);
    const std::string saved = std::move(savedState_);
    const bool loaded = Load(sceneFile, true);
    history_ = std::move(history);
    savedState_ = saved;
    if (loaded)
        RecordEdit();
    return loaded;
}

bool World::LoadExample(const std::string& dataFile) {
    if (!Load(dataFile, true))
        return false;
    SettleBarriers();
    history_.Reset(Snapshot());
    savedState_ = history_.Current();
    return true;
}

void World::UpdateAutosave() {
    if (autosavePath_.empty())
        return;
    if (!IsModified()) {
        DiscardAutosave();
        return;
    }
    const std::string& state = history_.Current();
    const size_t slash = autosavePath_.find_last_of("/\\");
    if (slash != std::string::npos)
        platform::MakeDirectory(autosavePath_.substr(0, slash + 1));
    platform::WriteFileAtomically(NameFileOf(autosavePath_), gameName_.data(), gameName_.size());
    if (!platform::WriteFileAtomically(autosavePath_, state.data(), state.size()))
        std::fprintf(stderr, "autosave: cannot write %s\n", autosavePath_.c_str());
}

void World::DiscardAutosave() {
    if (autosavePath_.empty())
        return;
    platform::RemoveFile(autosavePath_);
    platform::RemoveFile(NameFileOf(autosavePath_));
}

bool World::HasAutosave() const {
    return !autosavePath_.empty() && platform::FileExists(autosavePath_);
}

bool World::RecoverAutosave() {
    if (!HasAutosave() || !Load(autosavePath_, false))
        return false;
    if (const auto name = platform::ReadWholeFile(NameFileOf(autosavePath_)); name && !name->empty())
        gameName_.assign(name->begin(), name->end());
    // Not saved anywhere yet: leaving asks, and the copy stays until the level is saved or dropped.
    savedState_.clear();
    return true;
}
