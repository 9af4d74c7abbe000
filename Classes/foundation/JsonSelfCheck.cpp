/*
 * Runs the JSON library once in each direction on small fixed data and prints what comes out;
 * nothing is compared or returned, so the output has to be read. The two halves share no data.
 */
#include "JsonSelfCheck.h"

#include <json/json.h>

#include <cstdio>
#include <memory>
#include <sstream>

void readJson() {
    const char* document =
        "{\"name\":\"json\",\"number\":23,\"list\":[\"a\",\"b\"],\"inner\":{\"flag\":true}}";
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // parse takes a range, so this points at the terminating zero, which is not parsed.
    const char* end = document + std::char_traits<char>::length(document);
    if (!reader->parse(document, end, &root, &errors)) {
        std::printf("readJson: %s\n", errors.c_str());
        return;
    }
    std::printf("name = %s\n", root["name"].asString().c_str());
    std::printf("number = %d\n", root["number"].asInt());
    for (const auto& item : root["list"]) std::printf("list item = %s\n", item.asString().c_str());
    std::printf("inner.flag = %d\n", root["inner"]["flag"].asBool() ? 1 : 0);
}

void writeJson() {
    Json::Value root;
    root["name"] = "json";
    root["number"] = 23;
    Json::Value inner;
    inner["flag"] = true;
    inner["text"] = "two levels";
    // The assignment copies inner, so it has to be filled before this line.
    root["inner"] = inner;
    std::printf("%s\n", root.toStyledString().c_str());
}

void testJson() {
    std::printf("-- read json --\n");
    readJson();
    std::printf("-- write json --\n");
    writeJson();
}
