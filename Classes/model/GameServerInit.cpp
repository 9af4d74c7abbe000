/*
 * Takes a finished HTTP answer through two rounds of JSON parsing: first the body, then the text
 * held in its "data" member. That text must also pass CCSocketClient::CheckData against "md5". A
 * failed request, a failed parse or a failed check sets m_nState to kStateFailed, while a null
 * response returns before any state changes.
 */
#include "GameServerInit.h"

#include <json/json.h>

#include <memory>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/CCSocketClient.h"

namespace {
const char kKeyVersionCode[] = "versionCode";
const char kKeyChannel[] = "channel";
const char kKeyData[] = "data";
const char kKeySign[] = "md5";
constexpr size_t kCheckBytes = 8;

bool ParseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

// A member's string, or empty when it is missing or not a string.
std::string StringMember(const Json::Value& root, const char* key) {
    // Json::Value::find accepts just an object or null, so a root that is an array or a number has
    // to be turned away first.
    if (!root.isObject()) return std::string();
    const Json::Value* v = root.find(key, key + std::char_traits<char>::length(key));
    return v && v->isString() ? v->asString() : std::string();
}
}  // namespace

void GameServerInit::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response) return;
    if (!response->isSucceed()) {
        m_nState = kStateFailed;
        engine::log("Http Request failed! %s", response->getErrorBuffer().c_str());
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    const std::string text(body.begin(), body.end());
    engine::trace("buffer:%s", text.c_str());
    Json::Value root;
    if (!ParseJson(text, root)) {
        m_nState = kStateFailed;
        engine::log("json Parse root data error");
        return;
    }
    // Both texts are copied out before the next parse, which writes its result into the same root.
    const std::string sign = StringMember(root, kKeySign);
    const std::string data = StringMember(root, kKeyData);
    // A sign shorter than the check bytes cannot match; it is never read past its end.
    if (!ParseJson(data, root) || sign.size() < kCheckBytes || !CCSocketClient::CheckData(data, sign)) {
        m_nState = kStateFailed;
        engine::log("json Parse value data error");
    }
}
