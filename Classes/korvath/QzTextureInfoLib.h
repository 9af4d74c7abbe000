// The picture index: which atlas property list holds each sprite frame.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Plist.h"

namespace korvath {

// Declares a lazily created shared index that files are fed into and frame names are looked up in.
// The atlas names are owned once by a vector, and the frame map only borrows them, so both must be
// filled and cleared together.
class QzConstString;

class QzTextureInfoLib {
public:
    static QzTextureInfoLib* instance();
    static void resetInstance();  // tests: drops the index

    static std::string textureFileUrlPreStr;
    static std::string textureFileExtensionStr;

    QzTextureInfoLib();
    ~QzTextureInfoLib();

    bool acceptOneFileDict(const std::string& path);
    bool acceptOneFileDictAutoChoseParse(const std::string& path) { return acceptOneFileDict(path); }
    bool acceptOneFileDict(const engine::PlistValue& dict);
    bool haveFrame(const std::string& frame) const;
    bool getTextureListNameByFrameName(const std::string& frame, std::string& atlas) const;
    void clearInfo();

private:
    static QzTextureInfoLib* s_instance;
    // Held by pointer so that each name keeps its address when the vector grows.
    std::vector<std::unique_ptr<QzConstString>> m_atlasNames;
    std::map<std::string, const QzConstString*> m_atlasOfFrame;
};

}  // namespace korvath
