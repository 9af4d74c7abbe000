// Reader of the configuration server's answer.
#pragma once
#include <string>

class GameServerInit {
public:
    virtual ~GameServerInit() = default;
    void initWith(const std::string& url) {}  // keeps nothing and sends nothing
};
