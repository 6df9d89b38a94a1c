#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Geometry.h"

class Display;
class GameContext;
class Layer;
class Sound;
class Surface;
class XmlDoc;

// The playfield of one level: parallax layers by name and an optional piece of music, built from the
// level's document (which is not kept). The level width goes to the Config.
class Scene {
  public:
    Scene(GameContext& context, Display& display, const XmlDoc& document);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Layer* FindLayer(const std::string& name) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    void SetScroll(int32_t x, int32_t y);
    void DrawLayer(const std::string& name, Surface& surface, const Rect& clip);

    void PlayMusic();
    void StopMusic();
    // Changes the playing music's volume without changing the stored one.
    void SetMusicVolume(int32_t volume);
    bool HasMusic() const { return music_ != nullptr; }
    bool MusicLoops() const { return loop_; }
    int32_t MusicVolume() const { return volume_; }

    int32_t GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    // The music file as written in the document, or its full path once the sound system was asked for it.
    const std::string& GetWave() const { return wave_; }
    Display& GetDisplay() const { return display_; }

  private:
    void BuildLayers(const XmlDoc& document);
    void BuildMusic(const XmlDoc& document);

    std::map<std::string, std::unique_ptr<Layer>> layers_;
    GameContext& context_;
    Display& display_;
    std::unique_ptr<Sound> music_;
    bool loop_ = false;
    int32_t volume_ = 0;
    int32_t id_ = 0;
    std::string name_;
    std::string wave_;
};
