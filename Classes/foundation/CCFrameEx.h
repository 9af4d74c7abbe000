// The frame index "asset.json": for each frame picture its size, atlas and texture, and the "group" list of
// file search paths.
#pragma once
#include <json/json.h>

#include <string>
#include <vector>

class CCFrameEx {
public:
    static CCFrameEx* getInstance();  // created on first use
    static void destory();

    // Reads "<name>.json" along the search paths; false (index empty) when missing or not an object.
    bool initLocalRes(const std::string& name);
    bool initNetWorkRes(const std::string& name);  // the same for the second document

    // An entry is [width, height, atlas property list, texture]; the local document is asked first.
    void getFrame(const std::string& frame, float& width, float& height) const;
    bool getInfo(const std::string& frame, std::string& plist, std::string& texture) const;
    std::string getPlist(const std::string& frame) const;  // "nullplist" when absent
    // Whether either index knows the frame; asks quietly (the end of an animation of open length).
    bool hasFrame(const std::string& frame) const;
    std::vector<std::string> getSearchGroups() const;  // the local "group" texts in order

private:
    CCFrameEx() = default;
    // The entry of the frame in a document, or null when it has none in the expected shape.
    static const Json::Value* FindIn(const Json::Value& doc, const std::string& frame);
    // The local entry, else the network one (the frame name logged between); a miss is printed.
    const Json::Value* FindLocalThenNet(const std::string& frame) const;
    static bool LoadDocument(const std::string& name, Json::Value& doc);

    Json::Value m_localDoc;
    Json::Value m_netDoc;

    static CCFrameEx* s_instance;
};
