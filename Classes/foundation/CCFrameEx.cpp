#include "CCFrameEx.h"

#include <json/json.h>

#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"

CCFrameEx* CCFrameEx::getInstance() {
    static CCFrameEx* instance = new CCFrameEx();
    return instance;
}

bool CCFrameEx::initLocalRes(const std::string& indexFile) {
    m_groups.clear();
    std::string text;
    if (!engine::FileUtils::getInstance().getFileData(indexFile, text)) {
        engine::log("--CCFrameEx::initLocalRes: no frame index %s", indexFile.c_str());
        return false;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        engine::log("--CCFrameEx::initLocalRes: frame index %s does not parse", indexFile.c_str());
        return false;
    }
    const Json::Value& groups = root["group"];
    if (groups.isArray())
        for (const auto& g : groups)
            if (g.isString()) m_groups.push_back(g.asString());
    return true;
}
