// Named notifications with an optional object; observers may be added or removed while a post runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class NotificationCenter {
public:
    using Handler = std::function<void(Object* object)>;
    static NotificationCenter& getInstance();
    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Object* object = nullptr);
    size_t observerCount(const std::string& name) const;
    void reset();

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
