#include "TableText.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace {
// The texts fields were given outside a load, each once, and an index of them. A deque never moves what it
// holds, so the pointers handed out stay valid; the store only grows, by the distinct texts so given.
struct LastingTexts {
    std::mutex lock;
    std::deque<std::string> texts;
    std::unordered_set<std::string_view> index;
};

LastingTexts& LastingStore() {
    static LastingTexts* const store = new LastingTexts;  // never freed: fields of static rows outlive exit
    return *store;
}
}  // namespace

void TableText::Own(std::string_view text) {
    if (text.empty()) {
        View(std::string_view(""), true);
        return;
    }
    LastingTexts& store = LastingStore();
    std::lock_guard<std::mutex> hold(store.lock);
    const auto found = store.index.find(text);
    if (found != store.index.end()) {
        View(*found, true);
        return;
    }
    const std::string_view kept = store.texts.emplace_back(text);
    store.index.insert(kept);
    View(kept, true);
}

std::ostream& operator<<(std::ostream& out, const TableText& text) {
    return out << text.view();
}
