// The entry point for library nodes: movie clips and static symbols by symbol name, sprites by picture frame
// name, particle systems by particle name. init wires the library together and starts the frame clock.
#pragma once
#include <string>

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace korvath {

class QzMovieClip;
class QzSimpleSprite;

class QzMovieClipFactory {
public:
    static int texturePriority;  // the texture priority asked for by the creation in progress, else -1

    static void init();

    static QzMovieClip* getMovieClipByName(const std::string& name, int texturePriority = -1);
    static QzSimpleSprite* getSimpleSpriteByName(const std::string& name, int texturePriority = -1);

    // An autoreleased sprite of a picture frame; a frame no index knows gives the placeholder picture.
    static engine::Sprite* getBitmapByName(const std::string& name, int texturePriority, bool flag);
    static engine::Sprite* getBitmapByName(const std::string& name, int texturePriority);
    static engine::Sprite* getBitmapByName(const std::string& name, bool flag);
    static engine::Sprite* getBitmapDisplayByName(const std::string& name, bool flag);
    static engine::Sprite* getBimapDisplayByName(const std::string& name, bool flag);

    // An autoreleased particle system from "asset/particle/<name>.plist" (or the name itself when it holds a
    // "/"); null when it cannot be made.
    static engine::ParticleSystem* getParticleByName(const std::string& name, int particleType);
    static std::string particlePathForName(const std::string& name);

    static bool checkExistByName(const char* name);
};

}  // namespace korvath
