// Feeds arbitrary bytes as the configuration server's answer ("md5" and "data"), through the completion the
// HTTP client calls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Object.h"
#include "game_fuzz.h"
#include "model/GameServerInit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setTag(GameServerInit::kRequestTag);
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    auto* reader = new GameServerInit();
    reader->onHttpRequestCompleted(nullptr, response);
    response->release();
    reader->release();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
