/*
 * Looks up a message's language text and appends its coloured pieces to the caller's list, which
 * it does not clear. For server messages it walks the split text and pairs each marker with the
 * next argument by position.
 */
#include "menu/broadcast/MarqueeParse.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "ui/views/MarqueeNode.h"

namespace {
const char kMarker[] = "%s";
constexpr int kUntypedArgument = -1;  // shows white, as its own text
}  // namespace

MarqueeParse* MarqueeParse::Instance() {
    static MarqueeParse* instance = new MarqueeParse();
    return instance;
}

engine::Color3B MarqueeParse::GetColor(int type) {
    switch (type) {
        case 0:
            return engine::Color3B(255, 0, 0);
        case 1:
            return engine::Color3B(0, 255, 0);
        case 2:
            return engine::Color3B(255, 255, 0);
        default:
            return engine::Color3B(255, 255, 255);
    }
}

void MarqueeParse::ParseMarqueeMsg(std::vector<MarqueeMsg>& segments, const std::string& key, int type,
                                   const MarqueeNetMsg& message) const {
    const engine::Color3B white = GetColor(kUntypedArgument);
    if (type == kNoticeLocal) {
        segments.push_back(MarqueeMsg{CGameTable::s_gameTable.FindLanguage(key), white});
        return;
    }
    if (type != kNoticeServer) return;
    const std::string text = CGameTable::s_gameTable.FindLanguage(key);
    size_t next = 0;
    // The split keeps the markers as parts of their own. "%s got %s" with arguments A (type 0) and
    // B (no type) gives A in red, " got " in white and B in white.
    for (const std::string& part : QvoFileUtil::SplitStrRemainSpilt(text, kMarker)) {
        if (part != kMarker) {
            segments.push_back(MarqueeMsg{part, white});
            continue;
        }
        // Counts the marker even when its argument is missing, so markers and arguments stay
        // paired by position.
        const size_t at = next++;
        if (at >= message.m_vArgs.size()) continue;
        const int argType =
            at < message.m_vArgTypes.size() ? static_cast<int>(message.m_vArgTypes[at]) : kUntypedArgument;
        const std::string& arg = message.m_vArgs[at];
        // Type 2 does two things here: the argument is looked up as a language key and shown in
        // yellow.
        segments.push_back(MarqueeMsg{
            argType == kNoticeServer ? CGameTable::s_gameTable.FindLanguage(arg) : arg, GetColor(argType)});
    }
}
