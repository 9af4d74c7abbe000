#include "engine/Texture.h"

#include <png.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kPlaceholderSize = 2;
}

Texture2D::Texture2D(const std::string& path, int width, int height, bool placeholder)
    : m_path(path), m_width(width), m_height(height), m_placeholder(placeholder) {}

bool ReadPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::fclose(f);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // written after setjmp
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_sig_bytes(png, 8);
            png_read_info(png, info);
            width = static_cast<int>(png_get_image_width(png, info));
            height = static_cast<int>(png_get_image_height(png, info));
            ok = width > 0 && height > 0;
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return ok;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process, like the GL context
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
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
