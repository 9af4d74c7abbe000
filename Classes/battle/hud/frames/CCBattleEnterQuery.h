// The two-button query whose answer its owner polls: OK or Cancel hides the box and records which was
// pressed; only the first press counts until the owner resets the flags.
#pragma once
#include "battle/hud/boxes/CCConnectQuery.h"

class CCBattleEnterQuery : public CCConnectQuery {
public:
    static CCBattleEnterQuery* create(CCGameLayer* layer);  // OK and Cancel, hidden

    void Init(CCGameLayer* layer, bool withCancel) override;

    // What the OK and Cancel buttons do when released.
    void PressOK();
    void PressCancel();
    bool GetTouchOK() const { return m_bTouchOK; }
    bool GetTouchCancel() const { return m_bTouchCancel; }
    void ResetTouchs() { m_bTouchOK = m_bTouchCancel = false; }

protected:
    CCConnectQueryButton* MakeButton(bool ok, CCGameLayer* layer) override;

private:
    bool m_bTouchOK = false;
    bool m_bTouchCancel = false;
};
