// Textures and the texture cache. A picture is decoded whole, so that its size is real and a picture that
// cannot be shown is a placeholder; the pixels are kept by nobody yet.
#pragma once
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Texture2D : public Object {
public:
    Texture2D(const std::string& path, int width, int height, bool placeholder);
    const std::string& getPath() const { return m_path; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool isPlaceholder() const { return m_placeholder; }  // the picture was missing or unreadable
    unsigned getReloadCount() const { return m_reloads; }
    void reload() { ++m_reloads; }

private:
    std::string m_path;
    int m_width, m_height;
    bool m_placeholder;
    unsigned m_reloads = 0;
};

// Width and height of a picture file, decoded by Image with its limits; false when the file is missing or
// not a complete picture.
bool ReadPngSize(const std::string& path, int& width, int& height);

class TextureCache {
public:
    static TextureCache& getInstance();
    // The cached texture for a picture name (found along the search paths). A missing or unreadable picture
    // is logged once and answered by a small placeholder texture kept under that name.
    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeUnusedTextures();  // those only the cache holds
    void removeAllTextures();
    void reloadAllTextures();  // after the GL context was lost
    size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
