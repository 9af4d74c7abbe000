/*
 * Keeps textures in a map by picture name, each with its path and size. A request that misses the
 * map resolves the full path, decodes the picture for its size and stores the new texture. The map
 * owns one reference to each texture, which the remove methods release, so code that keeps a
 * pointer for longer must retain it.
 */
#include "engine/Texture.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kPlaceholderSize = 2;
}

Texture2D::Texture2D(const std::string& path, int width, int height, bool placeholder)
    : m_path(path), m_width(width), m_height(height), m_placeholder(placeholder) {}

// The decoded pixels go away with the local image. On failure width and height are left as they
// were.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    Image image;
    if (!image.initWithImageFile(path)) return false;
    width = image.getWidth();
    height = image.getHeight();
    return true;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process, like the GL context
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // The key is the name as given, not the resolved path, so two names for one file make two
    // textures.
    auto it = m_textures.find(name);
    if (it != m_textures.end()) return it->second;
    const std::string full = FileUtils::getInstance().fullPathForFilename(name);
    int w = 0, h = 0;
    Texture2D* texture;
    if (ReadPngSize(full, w, h)) {
        texture = new Texture2D(full, w, h, false);
    } else {
        log("-- TextureCache::addImage: missing or unreadable picture \"%s\", using a placeholder",
            name.c_str());
        texture = new Texture2D(full, kPlaceholderSize, kPlaceholderSize, true);
    }
    // Placeholders are stored too, so asking again for a bad picture stops at the lookup above
    // until the entry is removed.
    m_textures[name] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference; one retain elsewhere makes it 2 and the entry
        // stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& kv : m_textures) kv.second->release();
    m_textures.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& kv : m_textures) kv.second->reload();
}

}  // namespace engine
