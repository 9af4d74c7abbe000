// A button of a query box: its release (wherever the touch that began on it ends) answers the query; the
// plain one hides it.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCConnectQuery;

class CCConnectQueryButton : public CCMenuAnime {
public:
    static CCConnectQueryButton* create(const std::string& atlas, const std::string& frame,
                                        CCGameLayer* layer);

    void SetConnectQuery(CCConnectQuery* query) { m_pQuery = query; }
    CCConnectQuery* GetConnectQuery() const { return m_pQuery; }

    void TouchBegan(engine::Touch*, void*) override {}
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch* touch, void* param) override;
    virtual void OnRelease();

protected:
    CCConnectQuery* m_pQuery = nullptr;
};
