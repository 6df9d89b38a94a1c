/*
 * Turns a level document into named layers and at most one piece of music, then scrolls, draws and
 * plays them on request. The constructor does all the reading: each layer element is filled with
 * its images, movies and bounds, and then the music is set up. Drawing goes by layer name, so the
 * caller decides the stacking order, while a scroll reaches every layer. An unknown layer name or
 * absent music turns the drawing and music calls into no-ops.
 */
#include "world/Scene.h"

#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "ui/GameContext.h"

namespace {

void AddImageElement(Layer& layer, XmlNode image) {
    const std::string dib = XmlDoc::Attribute(image, "dib");
    if (!anim::AcceptDataName(dib, "bitmap"))
        return;
    Bitmap* bitmap = layer.Context().Bitmaps().Acquire(dib);
    if (!bitmap)
        return;
    layer.AddImage(anim::ReadCoordinate(image, "OffLeft"), anim::ReadCoordinate(image, "OffBottom"), bitmap,
                   Sprite::kScenery, XmlDoc::AttributeInt(image, "Direction") == 1);
}

void AddMovieElement(Layer& layer, XmlNode movie) {
    // A refused name still makes the element, which then shows nothing, like a movie that does not open.
    layer.AddAnimation(XmlDoc::Attribute(movie, "src"), anim::ReadCoordinate(movie, "OffLeft"),
                       anim::ReadCoordinate(movie, "OffBottom"), XmlDoc::AttributeInt(movie, "Rnd") == 1);
}

// Children are added in document order; an element of another name is passed over and does not
// fail the layer.
std::unique_ptr<Layer> BuildLayer(GameContext& context, XmlNode element) {
    const int32_t depth = anim::ClampTo(XmlDoc::AttributeInt(element, "DepthPercent"), anim::kDepthLimit);
    auto layer = std::make_unique<Layer>(context, depth, depth, 0);
    for (XmlNode child = XmlDoc::FirstChild(element); child; child = XmlDoc::NextSibling(child)) {
        const std::string kind = XmlDoc::NodeName(child);
        if (kind == "image") {
            AddImageElement(*layer, child);
        } else if (kind == "anm") {
            AddMovieElement(*layer, child);
        } else if (kind == "bound") {
            layer->AddBound(anim::ReadCoordinate(child, "x"), anim::ReadCoordinate(child, "y"),
                            anim::ReadCoordinate(child, "len"));
        }
    }
    return layer;
}

}  // namespace

Scene::Scene(GameContext& context, Display& display, const XmlDoc& document)
    : context_(context), display_(display) {
    const XmlNode root = document.Root();
    // Written before the root check below, so the shared Config's width is replaced even by a
    // document without a root.
    context_.GetConfig().SetLevelWidth(anim::ReadCoordinate(root, "width"));
    id_ = XmlDoc::AttributeInt(root, "id");
    name_ = XmlDoc::Attribute(root, "name");
    // Without a boot root the document describes no scene at all.
    if (!root)
        return;
    BuildLayers(document);
    BuildMusic(document);
}

// Defined here because the header only forward-declares Layer and Sound, and unique_ptr needs the
// complete types to delete them.
Scene::~Scene() = default;

void Scene::BuildLayers(const XmlDoc& document) {
    for (XmlNode element : document.ElementsByTagName("layer")) {
        // Of two layers with the same name the later one replaces and destroys the earlier.
        layers_[XmlDoc::Attribute(element, "name")] = BuildLayer(context_, element);
    }
}

void Scene::BuildMusic(const XmlDoc& document) {
    const XmlNodeList sounds = document.ElementsByTagName("sound");
    if (sounds.empty())
        return;
    const XmlNode sound = sounds.front();
    wave_ = XmlDoc::Attribute(sound, "wave");
    loop_ = XmlDoc::AttributeInt(sound, "loop") == 1;
    volume_ = XmlDoc::AttributeInt(sound, "volume");
    // A 0 cannot ask for silence: it takes the Config's volume, while 40 stays 40.
    if (volume_ == 0)
        volume_ = context_.GetConfig().Volume2();
    if (wave_.empty())
        return;
    // Checks the name as written, before the folder is put in front; a refusal empties wave_ but
    // leaves loop_ and volume_ set.
    if (!anim::AcceptDataName(wave_, "sound")) {
        wave_.clear();
        return;
    }
    SoundSystem* system = context_.Sound();
    if (!system)
        return;
    wave_ = context_.GetConfig().WavFolder() + wave_;
    music_ = system->CreateSound(wave_);
}

// The Scene keeps ownership, so the pointer must not be used after the Scene is gone.
Layer* Scene::FindLayer(const std::string& name) const {
    auto found = layers_.find(name);
    return found == layers_.end() ? nullptr : found->second.get();
}

void Scene::SetScroll(int32_t x, int32_t y) {
    for (auto& entry : layers_)
        entry.second->SetScroll(x, y);
}

void Scene::DrawLayer(const std::string& name, Surface& surface, const Rect& clip) {
    if (Layer* layer = FindLayer(name))
        layer->Draw(surface, clip);
}

void Scene::PlayMusic() {
    if (!music_)
        return;
    // Goes back to the stored volume, undoing an earlier SetMusicVolume.
    music_->SetVolume(volume_);
    music_->Stop();
    music_->Play(loop_);
}

void Scene::StopMusic() {
    if (music_)
        music_->Stop();
}

void Scene::SetMusicVolume(int32_t volume) {
    if (music_)
        music_->SetVolume(volume);
}
