/*
 * Keeps two JSON frame documents and answers lookups from them, the local one first. LoadDocument
 * fills either document, and FindIn checks an entry's shape before a getter indexes into it, so
 * the getters read their elements without further tests. A failed load leaves that document null,
 * and lookups in it then miss. Entry pointers point into the documents, so they must not be kept
 * across a reload or destory().
 */
#include "CCFrameEx.h"

#include <cstdio>
#include <memory>

#include "ResourceManager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

CCFrameEx* CCFrameEx::s_instance = nullptr;

namespace {
const char kJsonExtension[] = ".json";
const char kGroupKey[] = "group";
const char kNoPlist[] = "nullplist";
constexpr int kShortRule = 27;
constexpr int kLongRule = 54;
constexpr Json::ArrayIndex kEntrySize = 4;

void PrintNotice(const std::string& text, int rule) {
    const std::string line(static_cast<size_t>(rule), '=');
    std::printf("%s%s\n%s\n", line.c_str(), text.c_str(), line.c_str());
    std::fflush(stdout);
}

// Each missing frame is reported once a run: a widget asks again every frame.
void PrintMissingFrame(const std::string& frame, int rule) {
    // The key is the same for both rule widths, so a frame already reported by getFrame is not
    // printed again by getPlist or getInfo.
    if (engine::FirstMissingReport("frame:" + frame)) PrintNotice("\n" + frame + " Frame is NULL!\n", rule);
}
}  // namespace

CCFrameEx* CCFrameEx::getInstance() {
    if (!s_instance) s_instance = new CCFrameEx();
    return s_instance;
}

// Pointers from getInstance dangle after this, and the next getInstance starts with empty
// documents that must be loaded again.
void CCFrameEx::destory() {
    delete s_instance;
    s_instance = nullptr;
}

bool CCFrameEx::LoadDocument(const std::string& name, Json::Value& doc) {
    // Cleared before reading, so a failed reload drops the earlier index instead of answering from
    // stale frames.
    doc = Json::Value();
    std::string fileName = name;
    if (fileName.find(kJsonExtension) == std::string::npos) fileName += kJsonExtension;
    std::string text;
    if (engine::FileUtils::getInstance().getFileData(fileName, text)) {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject()) {
            doc = root;
            return true;
        }
    }
    PrintNotice("\nFrames Json config Error!", kShortRule);
    return false;
}

bool CCFrameEx::initLocalRes(const std::string& name) {
    return LoadDocument(name, m_localDoc);
}

bool CCFrameEx::initNetWorkRes(const std::string& name) {
    return LoadDocument(ResourceManager::GetResourceName(name), m_netDoc);
}

const Json::Value* CCFrameEx::FindIn(const Json::Value& doc, const std::string& frame) {
    if (!doc.isObject()) return nullptr;
    const Json::Value* entry = doc.find(frame.data(), frame.data() + frame.size());
    if (!entry) return nullptr;
    // The size test comes before the indexed reads. [64, 32, "a.plist", "a.png"] passes, ["64",
    // 32, "a.plist", "a.png"] counts as absent, and elements past the fourth are ignored.
    if (!entry->isArray() || entry->size() < kEntrySize || !(*entry)[0u].isNumeric() ||
        !(*entry)[1u].isNumeric() || !(*entry)[2u].isString() || !(*entry)[3u].isString()) {
        engine::log("--CCFrameEx: frame entry %s is not [width, height, plist, texture]", frame.c_str());
        return nullptr;
    }
    return entry;
}

const Json::Value* CCFrameEx::FindLocalThenNet(const std::string& frame) const {
    const Json::Value* entry = FindIn(m_localDoc, frame);
    if (!entry) {
        // This key has its own prefix, so a local miss and a miss in both documents are reported
        // separately for one name.
        if (engine::FirstMissingReport("local frame:" + frame)) engine::log("%s", frame.c_str());
        entry = FindIn(m_netDoc, frame);
    }
    if (!entry) PrintMissingFrame(frame, kLongRule);
    return entry;
}

void CCFrameEx::getFrame(const std::string& frame, float& width, float& height) const {
    const Json::Value* entry = FindIn(m_localDoc, frame);
    // Asked directly, not through FindLocalThenNet, so a frame found only in the second document
    // leaves no local-miss line in the log.
    if (!entry) entry = FindIn(m_netDoc, frame);
    if (!entry) {
        PrintMissingFrame(frame, kShortRule);
        width = 0;
        height = 0;
        return;
    }
    width = (*entry)[0u].asFloat();
    height = (*entry)[1u].asFloat();
}

bool CCFrameEx::getInfo(const std::string& frame, std::string& plist, std::string& texture) const {
    const Json::Value* entry = FindLocalThenNet(frame);
    if (!entry) {
        plist.clear();
        texture.clear();
        return false;
    }
    plist = (*entry)[2u].asString();
    texture = (*entry)[3u].asString();
    return true;
}

std::string CCFrameEx::getPlist(const std::string& frame) const {
    const Json::Value* entry = FindLocalThenNet(frame);
    if (!entry) return kNoPlist;
    return (*entry)[2u].asString();
}

bool CCFrameEx::hasFrame(const std::string& frame) const {
    return FindIn(m_localDoc, frame) || FindIn(m_netDoc, frame);
}

std::vector<std::string> CCFrameEx::getSearchGroups() const {
    std::vector<std::string> groups;
    if (!m_localDoc.isObject()) return groups;
    // find takes an end pointer, so the terminating zero is left out: the array has 6 bytes, the
    // key 5.
    const Json::Value* list = m_localDoc.find(kGroupKey, kGroupKey + sizeof kGroupKey - 1);
    if (!list || !list->isArray()) return groups;
    for (const auto& g : *list)
        if (g.isString()) groups.push_back(g.asString());
    return groups;
}
