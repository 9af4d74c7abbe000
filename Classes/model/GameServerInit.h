// Reader of the configuration server's answer: a JSON object whose "data" text carries its check bytes
// in "md5". Nothing sends the request, so in the game no answer arrives.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class GameServerInit : public engine::Object {
public:
    static constexpr int kStateFailed = 3;
    static constexpr const char* kRequestTag = "ServerInit";

    struct Link {
        std::string m_strName;
        std::string m_strAddress;
    };
    struct Area {
        Area() = default;
        Area(const Area& other) = default;
        Area& operator=(const Area& other) = default;
        ~Area() = default;
        std::vector<Link> m_links;
        std::string m_strName;
        std::string m_strVersion;
        std::string m_strChannel;
        int m_nId = 0;
    };

    GameServerInit() = default;
    ~GameServerInit() override = default;

    void initWith(const char* url) {}  // keeps nothing and sends nothing
    void initWith(const std::string& url) {}
    // The completion of the configuration request (GL thread).
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    int GetState() const { return m_nState; }

private:
    int m_nState = 0;
    std::vector<Area> m_areas;
    std::vector<Area> m_testAreas;
};
