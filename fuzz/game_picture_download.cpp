// Feeds arbitrary bytes to the picture cache as a finished download: the first byte is the length of the
// file name (the request's tag), then the name, one byte telling success, and the rest as the body. The
// cache may write only below its own folder; it is emptied after every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Texture.h"
#include "game_fuzz.h"
#include "model/HttpResManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 2) return 0;
    const size_t nameLength = data[0] < size - 2 ? data[0] : size - 2;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const bool succeed = (data[1 + nameLength] & 1) != 0;
    const uint8_t* body = data + 2 + nameLength;
    const size_t bodyLength = size - 2 - nameLength;

    HttpResManager* manager = HttpResManager::getInstance();
    manager->CreateTmpDocuments();
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setTag(name);
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(succeed);
    response->setResponseCode(succeed ? 200 : 404);
    response->setResponseData(std::vector<char>(body, body + bodyLength));
    manager->onHttpRequestCompleted(nullptr, response);
    response->release();
    engine::TextureCache::getInstance().removeAllTextures();
    manager->Reset();
    game_fuzz::EndFrame();
    return 0;
}
