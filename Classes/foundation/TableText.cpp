#include "TableText.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace {
// The texts fields were given outside a load. Nodes never move, so the pointers handed out stay valid; the
// store only grows, by the distinct texts so given.
struct LastingTexts {
    std::mutex lock;
    std::unordered_set<std::string> texts;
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
    const std::string& kept = *store.texts.emplace(text).first;
    View(kept, true);
}

std::ostream& operator<<(std::ostream& out, const TableText& text) {
    return out << text.view();
}
