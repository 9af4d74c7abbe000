// The message boxes of one menu, by title and text key: a box with OK and one with OK and Cancel, made on
// first use and configured at each showing, and the rules that turn a failed answer status into a warning.
// A menu states its rules in a line:
//
//     m_warnings.ShowStatus(status, {{2, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"}});
//
// and passes its OnEnded to OnEnded here first, which closes the box when one of its buttons was released.
#pragma once
#include <initializer_list>
#include <string>

class CCGameMenu;
class CCWarnInfoPopup;

// An answer status and the warning it shows.
struct SStatusWarning {
    int status;
    const char* title;
    const char* text;
};

class CCMenuWarnings {
public:
    // The box for a request that was not sent or failed, and the one for a feature not unlocked yet.
    static constexpr SStatusWarning kError = {0, "MainPanelTitleError", "SpecializationWarning_0017"};
    static constexpr int kStatusLocked = 100;
    static constexpr SStatusWarning kLocked = {kStatusLocked, "MainPanelTitleDontUnlock",
                                               "SpecializationWarning_0123"};

    explicit CCMenuWarnings(CCGameMenu* owner) : m_pOwner(owner) {}
    ~CCMenuWarnings();
    CCMenuWarnings(const CCMenuWarnings&) = delete;
    CCMenuWarnings& operator=(const CCMenuWarnings&) = delete;

    // Shows the box with the language texts of the keys; the other box, if open, closes.
    CCWarnInfoPopup* Show(const std::string& titleKey, const std::string& textKey, bool withCancel = false);
    CCWarnInfoPopup* Show(const SStatusWarning& warning, bool withCancel = false) {
        return Show(warning.title, warning.text, withCancel);
    }
    // The warning of a status: the rule listing it, else the not-unlocked box for 100, else the error box.
    CCWarnInfoPopup* ShowStatus(int status, std::initializer_list<SStatusWarning> rules = {});
    // The box of a short answer or a request that failed.
    CCWarnInfoPopup* ShowError() { return Show(kError); }

    // A release of one of the boxes' buttons closes the box; true when the sender was one of them. The
    // kind of button is told by IsOk / IsCancel before this call.
    bool OnEnded(void* sender);
    bool IsOk(const void* sender) const;
    bool IsCancel(const void* sender) const;
    bool IsOpen() const;
    // The title and text keys of the last box shown.
    const std::string& GetTitleKey() const { return m_strTitleKey; }
    const std::string& GetTextKey() const { return m_strTextKey; }
    CCWarnInfoPopup* GetBox(bool withCancel) const { return withCancel ? m_pTwoButtons : m_pOneButton; }

    // Once a frame: the open box's scale-in.
    void FixedUpdate();
    void Close();

private:
    CCGameMenu* m_pOwner;
    CCWarnInfoPopup* m_pOneButton = nullptr;   // owned
    CCWarnInfoPopup* m_pTwoButtons = nullptr;  // owned
    std::string m_strTitleKey, m_strTextKey;
};
