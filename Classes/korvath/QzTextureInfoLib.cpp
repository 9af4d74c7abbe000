/*
 * Builds and answers the index from sprite frame names to atlas files. Each top-level key of a
 * property list names an atlas, and its array of frame names is entered into a map pointing at the
 * atlas name. The prefix and extension strings are joined in while indexing, so they must be set
 * before a file is accepted; later changes do not reach names already stored.
 */
#include "korvath/QzTextureInfoLib.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "korvath/QzConstString.h"
#include "korvath/QzMovieClipInfoLib.h"

namespace korvath {

QzTextureInfoLib* QzTextureInfoLib::s_instance = nullptr;
std::string QzTextureInfoLib::textureFileUrlPreStr;
std::string QzTextureInfoLib::textureFileExtensionStr;

QzTextureInfoLib* QzTextureInfoLib::instance() {
    if (!s_instance) s_instance = new QzTextureInfoLib();
    return s_instance;
}

// Pointers obtained earlier from instance() become invalid; the static prefix and extension
// strings keep their values.
void QzTextureInfoLib::resetInstance() {
    delete s_instance;
    s_instance = nullptr;
}

QzTextureInfoLib::QzTextureInfoLib() = default;
QzTextureInfoLib::~QzTextureInfoLib() = default;

bool QzTextureInfoLib::acceptOneFileDict(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
    engine::trace("animFile: %s", full.c_str());
    engine::PlistValue dict;
    // An unreadable file adds nothing and still returns true, as does a value that is not a
    // dictionary.
    if (!engine::LoadPlistFile(full, dict)) return true;
    return acceptOneFileDict(dict);
}

bool QzTextureInfoLib::acceptOneFileDict(const engine::PlistValue& dict) {
    if (!dict.isDict()) return true;
    const std::string framesKey = QzMovieClipInfoLib::getKeyBySmallKey("frames");
    for (const auto& [key, entry] : dict.asDict()) {
        m_atlasNames.push_back(
            std::make_unique<QzConstString>(textureFileUrlPreStr + key + textureFileExtensionStr));
        const QzConstString* atlas = m_atlasNames.back().get();
        const engine::PlistValue& frames = entry[framesKey];
        if (!frames.isArray()) continue;
        const auto& list = frames.asArray();
        // When several atlases list one frame, the entry processed last wins, because the
        // assignment overwrites.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->type() == engine::PlistValue::Type::String) m_atlasOfFrame[it->asString()] = atlas;
    }
    return true;
}

bool QzTextureInfoLib::haveFrame(const std::string& frame) const {
    return m_atlasOfFrame.count(frame) > 0;
}

bool QzTextureInfoLib::getTextureListNameByFrameName(const std::string& frame, std::string& atlas) const {
    auto it = m_atlasOfFrame.find(frame);
    if (it == m_atlasOfFrame.end()) return false;
    atlas = it->second->getString();
    return true;
}

void QzTextureInfoLib::clearInfo() {
    // The map goes first because its values point into m_atlasNames.
    m_atlasOfFrame.clear();
    m_atlasNames.clear();
}

}  // namespace korvath
